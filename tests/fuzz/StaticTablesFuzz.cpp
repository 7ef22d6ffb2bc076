// Any bytes as every file of the static game tables and the unit and hero tables: each table's
// load must finish without a crash or undefined behaviour, and its look-ups, asked for keys in
// and out of range, must answer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/AnimalData.h"
#include "game/data/BuffData.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/ContestRewardData.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroSkillResetData.h"
#include "game/data/ItemData.h"
#include "game/data/LanguageData.h"
#include "game/data/PlayerLevelUpData.h"
#include "game/data/RewardData.h"
#include "game/data/SerialRewardData.h"
#include "game/data/SoldierData.h"
#include "game/data/StoreData.h"
#include "game/data/TreasureData.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/data/f_filter_data.h"
#include "game/foundation/IFS.h"

namespace {

// One file held in memory, whatever path is asked for.
class MemoryFile : public IFS {
public:
    // Keeps only the pointer: the bytes stay with the caller and must outlive this object.
    MemoryFile(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // Answers the full size whether or not a buffer is given, so a caller can pass null to learn
    // the size and then call again with room for it. The copy takes no capacity, so a buffer must
    // hold at least m_size bytes. An empty input copies nothing and answers 0.
    int64_t read(void* buffer, const char*) override {
        if (buffer && m_size > 0) std::memcpy(buffer, m_data, m_size);
        return static_cast<int64_t>(m_size);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// Keys around the edges of every range the tables know.
const int32_t kProbes[] = {INT32_MIN, -2, -1, 0,  1,  2,   3,   4,        5,
                           8,         11, 12, 23, 24, 102, 103, INT32_MAX};

// Asks every ordered pair of the 17 probes, 289 in all, so an extreme first key also meets an
// ordinary second one, such as (INT32_MAX, 1). The answers are dropped: a look-up fails here only
// by crashing or by tripping a sanitizer.
void lookUpBuildings() {
    const BuildingData& table = *BuildingData::instance();
    for (int32_t a : kProbes) {
        for (int32_t b : kProbes) {
            table.maxReserve(a, b);
            table.maxHp(a, b);
            table.upgradeCost(a, b);
            table.requiredLobbyLevel(a, b);
            table.upgradeTime(a, b);
            table.inCombat(a, b);
            table.outputPerHour(a, b);
            table.numberLimit(a, b);
        }
    }
}

void lookUpTheOthers() {
    std::vector<int32_t> ids;
    // The ids are not used afterwards; the walk over the loaded records is itself what is
    // exercised.
    AchievementData::instance()->collectIds(ids);
    for (int32_t a : kProbes) {
        AnimalData::instance()->output(a);
        PlayerLevelUpData::instance()->experienceAt(a);
        EnterPrizeData::instance()->day(a);
        StoreData::instance()->skinName(a);
        StoreData::instance()->classGoods(a);
        ItemData::instance()->composeSource(a);
        for (int32_t b : kProbes) {
            SoldierData::instance()->levelCost(a, b);
            SoldierData::instance()->createTime(a, b);
            // The third argument stays within 0 to 3 while the first two take every probe, which
            // makes 17 * 17 * 4 = 1156 calls.
            for (int32_t c : {0, 1, 2, 3}) ItemData::instance()->relatedItem(a, b, c);
        }
        SoldierData::instance()->maxUnlockedType(a);
        TreasureData::instance()->find(a);
        // Research levels are asked only where the record says a research reaches them.
        if (const UpgradeSoldierType* research = UpgradeSoldierData::instance()->find(a))
            for (int32_t level : kProbes)
                if (research->reaches(level)) {
                    UpgradeSoldierData::instance()->levelCost(a, level);
                    UpgradeSoldierData::instance()->uplevelTime(a, level);
                }
    }
}

// Hero records are made on demand: every level and bonus must give a record or -1, never a
// trap, and the hero figures must answer.
void lookUpUnitsAndHeroes() {
    CombatUnitData& units = *CombatUnitData::instance();
    const HeroData& heroes = *HeroData::instance();
    for (int32_t a : kProbes) {
        units.unitInfo(a);
        units.bulletInfo(a);
        units.globalBuffInfo(a);
        // Both arguments take the same probe, so only the 17 equal pairs are tried here.
        units.soldierUnitId(a, a);
        units.animalUnitId(a);
        units.animalBodyUnitId(a);
        units.groundItemUnitId(a);
        HeroSkillResetData::instance()->find(a);
        heroes.find(a);
        heroes.findLevelCost(a, false);
        for (int32_t b : kProbes) {
            units.skillInfo(a, b);
            units.buildingUnitId(a, 0, b);
            units.instanceBuildingUnitId(a, b, 1);
            // The two calls vary different arguments: this one the first and third with the flag
            // false, the next one the second and the last two with the flag true.
            units.heroUnitId(a, 1, b, false, 0, 0);
            units.heroUnitId(1, a, 2, true, b, a);
            heroes.eliteUpItem(a, b);
            heroes.upStarItem(a, b);
            heroes.upStarCost(a, b);
        }
        // These take one probe at a time and hold the other arguments at small fixed values.
        heroDamagePerSecond(a, 1, 1, false);
        heroMaxHp(1, a, 1, false);
        heroes.skillFrequency(a, 1, 2, false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    // Must come before the loads: load() is given no file, so the tables can reach the input only
    // through the default file system.
    setDefaultFileSystem(&file);
    // The tables are locals, built anew for each input and destroyed before the file, which is
    // declared ahead of them.
    AchievementData achievements;
    AnimalData animals;
    BuffData buffs;
    BuildingData buildings;
    ContestRewardData contestRewards;
    EnterPrizeData enterPrizes;
    f_filter_data filter;
    ItemData items;
    LanguageData languages;
    PlayerLevelUpData playerLevels;
    RewardData rewards;
    SerialRewardData serialRewards;
    SoldierData soldiers;
    StoreData store;
    CombatUnitData units;
    HeroData heroes;
    HeroSkillResetData skillResets;
    TreasureData treasures;
    UpgradeSoldierData research;
    f_data_base* const tables[] = {&achievements,   &animals,      &buffs,   &buildings,
                                   &contestRewards, &enterPrizes,  &filter,  &items,
                                   &languages,      &playerLevels, &rewards, &serialRewards,
                                   &soldiers,       &store,        &units,   &heroes,
                                   &skillResets,    &treasures,    &research};
    // All 19 tables load before the first look-up, so one that draws on several tables never runs
    // between two loads. Nothing ends the run early when the bytes make no sense to a table, so
    // the look-ups also meet tables left empty or partly filled.
    for (f_data_base* table : tables) table->load();
    lookUpBuildings();
    lookUpTheOthers();
    lookUpUnitsAndHeroes();
    // The file lives on this call's stack, so the default must stop pointing at it before the
    // return.
    setDefaultFileSystem(nullptr);
    return 0;
}
