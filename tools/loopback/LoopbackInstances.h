#pragma once
#include <cstdint>
#include <vector>

#include "tools/loopback/ServerFrame.h"

// The campaign messages the loopback game server sends, field by field; tests build theirs
// with the same writers.

// One stage's progress: stars won and the loot it still holds.
struct LoopbackStage {
    int16_t id = 0;
    uint8_t stars = 0;
    int32_t gold = 0;
    int32_t wood = 0;
    int32_t meat = 0;
};

// NET_SIS_send_inst_data: the count at 8, the 19-byte entries from 16.
Bytes instanceDataMessage(const std::vector<LoopbackStage>& stages);
// NET_SIS_syn_inst_info: one stage's result.
Bytes instanceInfoMessage(const LoopbackStage& stage);
// NET_SIS_combat_meat_hill of a hunt that starts: its instance and the meat it still holds.
Bytes huntStartMessage(uint32_t instanceId, int32_t meat);
// A message of one u32 at 8 (the switches, the meat hill time, the award and reward ids).
Bytes wordMessage(const char* name, uint32_t value);
// A stage's village: the building list message given (count at 8, 50-byte records from 12)
// with what the stage still holds as its only loot: its gold in the first gold storage, its
// wood in the first lumber storage, its meat in the first lobby, nothing in any other building.
// A list too short for its count is given back as it is.
Bytes stageBuildings(const Bytes& buildingList, const LoopbackStage& stage);
