#pragma once
#include <vector>

#include "game/data/BattleRecordSummary.h"
#include "game/data/s_building_info.h"
#include "game/data/s_plant_data.h"
#include "game/data/tagAnimal.h"

// A battle to replay: the server's summary with the defending village it was fought against.
struct ReplayData {
    std::vector<s_building_info> buildings;
    std::vector<s_plant_data> plants;
    std::vector<tagAnimal> animals;
    BattleRecordSummary summary;
};
