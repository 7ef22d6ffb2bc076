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
// A message of one u32 at 8 (the switches, the meat hill time, the award and reward ids).
Bytes wordMessage(const char* name, uint32_t value);
