#include "game/battle/BattleLoot.h"

#include <algorithm>

#include "game/data/ResourceMgr.h"

namespace {

// A hero posted to defend its building.
constexpr int16_t kDefending = 1;

}  // namespace

void BattleLoot::reset(const std::vector<s_building_info>& buildingList,
                       const std::vector<tagHero>& heroList, bool, bool contest) {
    buildings.clear();
    heroes.clear();
    isContest = contest;
    for (const s_building_info& record : buildingList) buildings[record.id].record = record;
    for (const tagHero& hero : heroList)
        if (hero.assignment == kDefending) heroes[hero.type].record = hero;
    readStorage();
}

void BattleLoot::readStorage() {
    const ResourceMgr* resources = ResourceMgr::instance();
    goldMax = resources->goldCap();
    woodMax = resources->woodCap();
    meatMax = resources->meatCap();
    gold = std::min(resources->gold(), goldMax);
    wood = std::min(resources->wood(), woodMax);
    meat = std::min(resources->meat(), meatMax);
}
