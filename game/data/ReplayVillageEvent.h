#pragma once
#include <cstdint>
#include <vector>

#include "game/data/s_building_info.h"
#include "game/data/s_plant_data.h"
#include "game/data/tagAnimal.h"
#include "game/foundation/GameEvent.h"

// The village of a replay fetched from the record list (BattleRecordDownload::fetchReplay)
// arrived: `attack` tells the attack list's answer from the defence list's; `read` is false for an
// answer whose records do not fit it (the lists are then empty). The lists live only while the
// event is posted.
struct ReplayVillageEvent : GameEvent {
    static const GameEventId kId;
    ReplayVillageEvent(bool a, bool r, const std::vector<s_building_info>& b,
                       const std::vector<s_plant_data>& p, const std::vector<tagAnimal>& n)
        : GameEvent{kId}, attack(a), read(r), buildings(b), plants(p), animals(n) {}
    bool attack;
    bool read;
    const std::vector<s_building_info>& buildings;
    const std::vector<s_plant_data>& plants;
    const std::vector<tagAnimal>& animals;
};
