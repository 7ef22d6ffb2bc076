/*
 * Works out what an attack can take and how much of it is gone. reset turns the opponent's
 * buildings and defending heroes into loot entries through the loot rules; afterwards the setters
 * change only an entry's ratio, and the queries combine that ratio with the fixed amounts at each
 * call. No running total is kept, so a ratio may be set repeatedly without counting loot twice.
 * reset has to come first, because the setters refuse ids it did not enter.
 */
#include "game/battle/BattleLoot.h"

#include <algorithm>
#include <limits>

#include "game/data/ResourceMgr.h"
#include "game/data/heroLootBytes.h"

namespace {

// A hero posted to defend its building.
constexpr int16_t kDefending = 1;

uint32_t lootableOf(uint32_t gold, uint32_t wood, uint32_t meat, int32_t resource) {
    switch (resource) {
        case BattleLoot::kGold: return gold;
        case BattleLoot::kWood: return wood;
        case BattleLoot::kMeat: return meat;
        default: return 0;
    }
}

// The truncated share of an amount that has been taken.
uint64_t takenOf(uint32_t lootable, float remaining) {
    // With 0.25 of 1001 remaining, 0.75 * 1001 = 750.75 gives 750. Each entry is truncated before
    // summing, so two entries of 1, both half taken, add up to 0.
    return static_cast<uint64_t>((1.0f - remaining) * static_cast<float>(lootable));
}

}  // namespace

void BattleLoot::reset(const std::vector<s_building_info>& buildingList,
                       const std::vector<tagHero>& heroList, bool isInstance, bool contest) {
    buildings.clear();
    heroes.clear();
    isContest = contest;
    std::map<uint32_t, s_building_info> byId;
    // emplace leaves an existing id alone. The map is completed first because the level gap factor
    // is worked out from the whole set and then applied to each building.
    for (const s_building_info& record : buildingList) byId.emplace(record.id, record);
    const float factor = levelGapFactor(byId);
    for (const auto& [id, record] : byId)
        buildingLootRecord(buildings[id], record, isInstance, factor);
    for (const tagHero& hero : heroList)
        if (hero.assignment == kDefending && hero.reviveSeconds == 0 &&
            heroes.find(hero.type) == heroes.end())
            heroLootRecord(heroes[hero.type], heroLootBytes(hero), isInstance);
    readStorage();
}

void BattleLoot::readStorage() {
    const ResourceMgr* resources = ResourceMgr::instance();
    goldMax = resources->goldCap();
    woodMax = resources->woodCap();
    meatMax = resources->meatCap();
    // The caps are read above because they bound the amounts: 1200 gold with a cap of 1000 counts
    // as 1000.
    gold = std::min(resources->gold(), goldMax);
    wood = std::min(resources->wood(), woodMax);
    meat = std::min(resources->meat(), meatMax);
}

bool BattleLoot::setRemaining(uint32_t buildingId, float fraction) {
    const auto found = buildings.find(buildingId);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (found == buildings.end() || !(fraction >= 0.0f && fraction <= 1.0f)) return false;
    found->second.ratio = fraction;
    return true;
}

bool BattleLoot::setHeroAlive(int32_t heroType, float fraction) {
    const auto found = heroes.find(heroType);
    if (found == heroes.end()) return false;
    // Anything but exactly 0 counts as alive, so 0.01 still leaves the whole loot in place.
    found->second.ratio = fraction == 0.0f ? 0.0f : 1.0f;
    return true;
}

uint32_t BattleLoot::lootedTotal(int32_t resource) const {
    // Summed in 64 bits so that the total cannot wrap before it is capped at the 32-bit maximum.
    uint64_t total = 0;
    for (const auto& [id, loot] : buildings)
        total += takenOf(lootableOf(loot.gold, loot.wood, loot.meat, resource), loot.ratio);
    for (const auto& [type, loot] : heroes)
        total += takenOf(lootableOf(loot.gold, loot.wood, loot.meat, resource), loot.ratio);
    return static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
}

float BattleLoot::remainingOf(uint32_t buildingId, int32_t resource) const {
    const auto found = buildings.find(buildingId);
    if (found == buildings.end()) return 0.0f;
    // Half the loot left in a building filled to half gives 0.5 * 0.5 = 0.25.
    return found->second.ratio * fillRatio(found->second.building, resource);
}

// The kind only selects the resource and is not compared with the building's own record.
float BattleLoot::fillOf(uint32_t buildingId, int16_t kind) const {
    switch (kind) {
        case 5:
        case 6: return remainingOf(buildingId, kWood);
        case 2:
        case 3: return remainingOf(buildingId, kGold);
        default: return 0;
    }
}
