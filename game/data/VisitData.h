#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/BattleRecord.h"
#include "game/data/s_building_info.h"
#include "game/data/s_plant_data.h"
#include "game/data/tagAnimal.h"
#include "game/data/tagHero.h"

class NetMsg;

// One visited village as the village reply of a visit gives it: the player's name and figures
// and his buildings, hero loop items, heroes, ground items and animals, every record copied
// whole. Made per reply and shared between the reply handler and the visit scene's maker.
struct VisitData {
    // The fixed part of the reply: the header, four unread bytes, the name, two figures and the
    // five counts; the arrays follow it back to back.
    static constexpr uint32_t kNameOffset = 12;
    static constexpr uint32_t kNameBytes = 32;
    static constexpr uint32_t kFigureOffset = 44;
    static constexpr uint32_t kLevelOffset = 48;
    static constexpr uint32_t kCountsOffset = 52;
    static constexpr uint32_t kFixedBytes = 72;
    static constexpr uint32_t kLoopItemBytes = 10;

    std::string name;
    uint32_t achievementFigure = 0;
    uint32_t level = 0;
    std::vector<s_building_info> buildings;
    std::vector<tagHeroLoopItem> loopItems;
    std::vector<tagHero> heroes;
    std::vector<s_plant_data> plants;
    std::vector<tagAnimal> animals;

    // Fills the data from a village reply. False, logged, with the data left as it was, when
    // a count is negative or the five arrays do not fit in the message (sizes in 64 bits, so
    // no count can wrap them into range).
    bool parse(const NetMsg& msg);
};
