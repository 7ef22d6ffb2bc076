#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/data/s_building_info.h"
#include "game/data/s_plant_data.h"
#include "game/data/tagAnimal.h"
#include "game/data/tagHero.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/sim/cc_point.h"

// One of the hero loop items of an opponent's hero message: the 10-byte {i16, i32, i32}.
struct tagHeroLoopItem {
    int16_t heroType = 0;
    int32_t itemId = 0;
    int32_t count = 0;
};

// The opponent of a battle as it was loaded: its name, figures, village and heroes.
struct OpponentData {
    std::string name;
    int32_t level = 0;
    int32_t longInfo = 0;
    std::vector<tagHero> heroes;
    std::vector<s_building_info> buildings;
    std::vector<s_plant_data> plants;
    std::vector<tagAnimal> animals;
    std::vector<tagHeroLoopItem> heroLoopItems;
    bool isInstance = false;
    int32_t instanceId = 0;
    int32_t randPlayerId = 0;
    int32_t yinglingdianSide = 0;
    int32_t playerKind = 0;
    bool isContest = false;
    int32_t mapGoodsId = 0;
    tagDWORDTime infoTime;
};

// A soldier deployed on a tick at a world point, by the unit it was made from.
struct DispatchSoldierRecord {
    int32_t tick = 0;
    cc_engine::cc_point<int> point;
    int32_t unitInfoId = 0;
};

// A hero deployed on a tick at a world point, as it was deployed.
struct DispatchHeroRecord {
    int32_t tick = 0;
    cc_engine::cc_point<int> point;
    tagHero hero;
};

// Everything needed to run a battle again: the opponent, the deployments in order, the end tick,
// the world's checksums at the start and the end, and the checksum before every tick.
struct BattleRecord {
    OpponentData opponent;
    std::vector<DispatchSoldierRecord> soldierDispatches;
    std::vector<DispatchHeroRecord> heroDispatches;
    int32_t endTick = 0;
    int32_t startChecksum = 0;
    int32_t endChecksum = 0;
    std::vector<int32_t> tickChecksums;
};

// The record as one object of a boost.serialization text archive with the default flags (the
// library's header first), every type's fields in their fixed order and width. False, logged,
// when the stream fails.
bool saveBattleRecord(std::ostream& out, const BattleRecord& record);
// The same fields read back in the same order; false, logged, for a stream that is not such an
// archive (the record is then unspecified).
bool loadBattleRecord(std::istream& in, BattleRecord& record);
