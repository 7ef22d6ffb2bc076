// Score and loot while the fight hurts the village: a building gives its loot in proportion to
// the damage taken and counts for the score when it falls; a defending hero's meat goes only at
// its death, with its items when a hero of the attacker's is on the field.
#include "game/battle/CombatView.h"

#include <algorithm>

#include "engine/core/CCTrap.h"
#include "game/battle/queueLootEffects.h"
#include "game/data/SoundManager.h"
#include "game/sim/cc_unit.h"
#include "game/world/SceneView.h"

namespace {

// The heroes that take half as much again of one resource.
constexpr int32_t kGoldBonusHero = 14;
constexpr int32_t kWoodBonusHero = 51;

float hpFraction(const cc_engine::cc_unit& unit, int32_t hp) {
    return static_cast<float>(std::max(0, hp)) / static_cast<float>(unit.hp_max());
}

}  // namespace

void CombatView::onBuildingHpChanged(cc_engine::cc_unit* unit, int32_t oldHp, int32_t newHp) {
    const auto found = m_buildingRecords.find(unit->id());
    if (found == m_buildingRecords.end()) CC_TRAP("a counted building without its record");
    if (oldHp > 0 && newHp < 1) m_score.onBuildingDestroyed(unit->id() == m_mainBuildingUnit);
    if (newHp >= oldHp || unit->hp_max() <= 0) return;
    setLootBarProgress(found->second.id, hpFraction(*unit, newHp));
    for (const char* sound : queueStockEffects(this, found->second, unit->id()))
        SoundManager::instance()->play(sound, "");
}

void CombatView::onDefenderHeroHpChanged(cc_engine::cc_unit* unit, int32_t heroType, int32_t oldHp,
                                         int32_t newHp) {
    if (newHp >= oldHp || unit->hp_max() < 1) return;
    // A recovering defender stands on the field without loot of its own.
    m_loot.setHeroAlive(heroType, hpFraction(*unit, newHp));
    if (oldHp <= 0 || newHp >= 1) return;
    if (!m_opponent.isInstance) {
        queueMeatEffect(this, m_sceneView->mapToLayer(unit->position()));
        SoundManager::instance()->play("harvest_meat", "");
    }
    if (m_deployedHeroTypes.empty()) return;
    for (const tagHeroLoopItem& item : m_opponent.heroLoopItems)
        if (item.heroType == heroType) {
            m_lootedItems.push_back(item);
            playHeroSoulEffect(unit, item.itemId);
            checkWantedSoul(item.itemId);
        }
}

void CombatView::setLootBarProgress(uint32_t buildingId, float fraction) {
    if (!m_loot.setRemaining(buildingId, fraction)) CC_TRAP("a loot bar without its building");
}

uint32_t CombatView::availableResource(int32_t resource) const {
    int64_t amount = 0, most = 0;
    switch (resource) {
        case BattleLoot::kGold:
            amount = static_cast<int64_t>(m_loot.gold) - m_dispatchGold +
                     (m_loot.isContest ? 0 : m_loot.lootedTotal(resource));
            most = m_loot.goldMax;
            break;
        case BattleLoot::kWood:
            amount = static_cast<int64_t>(m_loot.wood) + m_loot.lootedTotal(resource);
            most = m_loot.woodMax;
            break;
        case BattleLoot::kMeat:
            amount = static_cast<int64_t>(m_loot.meat) + m_loot.lootedTotal(resource);
            most = m_loot.meatMax;
            break;
        default: return 0;
    }
    return static_cast<uint32_t>(std::clamp<int64_t>(amount, 0, std::max<int64_t>(most, 0)));
}

uint32_t CombatView::heroLootBonus(int32_t resource) const {
    const int32_t hero = resource == BattleLoot::kGold   ? kGoldBonusHero
                         : resource == BattleLoot::kWood ? kWoodBonusHero
                                                         : -1;
    if (hero == -1 || std::find(m_deployedHeroTypes.begin(), m_deployedHeroTypes.end(), hero) ==
                          m_deployedHeroTypes.end())
        return 0;
    return m_loot.lootedTotal(resource) / 2;
}
