/*
 * Fills the hero camp's panels. The hero capacity comes from a fixed list here, the battle limit
 * from heroLimitInBattle and the hit points from the level table; the information panel sets the
 * first two against the top level, and the upgrade panel adds the next level's values. The
 * information panel's fill ends with the strip of residents: it collects the ids of heroes
 * assigned to the camp, sizes the strip for them, then reads, fills and places a head for each.
 */
#include "game/buildings/HeroCampInfoLayer.h"

#include <cmath>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCGeometry.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/resetStrip.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/heroLimitInBattle.h"
#include "game/data/s_building_info.h"
#include "game/ui/SmallHeroHead.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int16_t kHeroCamp = 14;
// The assignment of a hero that stays in the hero camp.
constexpr int16_t kResident = 2;

// The head filled for a hero held and known to the hero table; else as loaded.
void fillHead(SmallHeroHead& head, int32_t heroId) {
    // Both lookups come before any change, so a head is not left half filled. The hero gives
    // level, quality and elite state; the table row gives the picture name, to which "1.png" is
    // added.
    const tagHero* hero = HeroManager::instance()->findHero(heroId);
    const HeroInfo* row = HeroData::instance()->find(heroId);
    if (!hero || !row) return;
    UIHelpers::showFrame(head.icon(), row->pic_name + "1.png");
    head.setLevel(hero->starLevel);
    head.setHero(hero->quality);
    if (head.eliteMark()) head.eliteMark()->setVisible(hero->elite != 0);
}

}  // namespace

HeroCampInfoLayer::HeroCampInfoLayer()
    : BuildingPanelBindings(
          {{kHeroCamp},
           {"mTitle", "mIcon", "mGold", "mGoldBG", "mGene", "mGeneBG", "mHP", "mHPBG"},
           "mOnClickedClose",
           nullptr}) {}

HeroCampInfoLayer* HeroCampInfoLayer::create() {
    return UIFactory::createInitialised<HeroCampInfoLayer>();
}

int32_t HeroCampInfoLayer::heroCapacity(int32_t level) {
    switch (level) {
        case 1: return 3;
        case 2: return 5;
        case 3: return 7;
        default: return 0;
    }
}

void HeroCampInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    const int32_t level = building.level, top = entry.levelCount();
    // A camp above level 3 holds none: its bar stays empty rather than dividing by zero.
    setBar(kGoldBar, static_cast<float>(heroCapacity(level)),
           static_cast<float>(heroCapacity(top)));
    // Level 2 with a top level of 3 passes 5 and 7.
    setText(mGold, ofText(heroCapacity(level), heroCapacity(top)));
    setBar(kGeneBar, static_cast<float>(heroLimitInBattle(level)),
           static_cast<float>(heroLimitInBattle(top)));
    setText(mGene, ofText(heroLimitInBattle(level), heroLimitInBattle(top)));
    setFullBar(kHpBar, mHP, valueAt(entry, level, &BuildingLevelInfo::max_hp));
    showResidents();
}

void HeroCampInfoLayer::showResidents() {
    std::vector<int32_t> residents;
    for (const auto& [id, hero] : HeroManager::instance()->heroes())
        if (hero.assignment == kResident) residents.push_back(id);
    const auto count = static_cast<float>(residents.size());
    // Three residents need 3 * 108 + 18 = 342; none give 0, without the margin. The width is set
    // before any head is read, so it also counts heads that then fail to load.
    const float x0 = resetStrip(mSV, residents.empty() ? 0 : count * kHeadPitch + kStripMargin);
    for (size_t k = 0; k < residents.size(); ++k) {
        auto* head = dynamic_cast<SmallHeroHead*>(
            readWithLoaders({{"SmallHeroHead", SmallHeroHeadLoader::loader()}},
                            SmallHeroHead::kLayout, nullptr, 0));
        // A failed read and a root node of another class both give null here.
        if (!head) {  // its slot stays empty
            CCLog("HeroCampInfoLayer: a head cannot be read from %s", SmallHeroHead::kLayout);
            continue;
        }
        fillHead(*head, residents[k]);
        // The position follows k, not the number of heads read, so heads after an empty slot keep
        // their places. The fraction is dropped to give whole coordinates: with x0 at 4.5 the
        // second head goes to 112, not 112.5.
        const float x = std::trunc(x0 + kHeadPitch * static_cast<float>(k));
        addChildAligned(mSV->getContainer(), head, 0, 0, CCPoint(x, 0));
    }
}

HeroCampUpgradeLayer::HeroCampUpgradeLayer()
    : BuildingPanelBindings(
          {{kHeroCamp},
           {"mTitle", "mIcon", "mCostTime", "mGold", "mGoldBG", "mGene", "mGeneBG", "mHP", "mHPBG",
            "mDesc", "mCost", "mLobbyLevel", "mCostType", "mBtn"},
           "mOnClickedClose",
           "mOnClickedUpgrade"}) {}

HeroCampUpgradeLayer* HeroCampUpgradeLayer::create() {
    return UIFactory::createInitialised<HeroCampUpgradeLayer>();
}

void HeroCampUpgradeLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    const int32_t level = building.level, top = entry.levelCount();
    // At level 1 with a top level of 3 the values are 3, 5 and 7.
    setPair(kGoldBar, mGold, HeroCampInfoLayer::heroCapacity(level),
            HeroCampInfoLayer::heroCapacity(level + 1), HeroCampInfoLayer::heroCapacity(top));
    setPair(kGeneBar, mGene, heroLimitInBattle(level), heroLimitInBattle(level + 1),
            heroLimitInBattle(top));
    setColumnPair(kHpBar, mHP, entry, level, &BuildingLevelInfo::max_hp);
}
