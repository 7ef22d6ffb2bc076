#pragma once
#include <cstdint>
#include <variant>

#include "game/data/heroLimitInBattle.h"
#include "game/data/tagHero.h"

// The soldiers of an army entry: a type at a level.
struct ArmySoldier {
    int32_t unused = 0;  // always 0
    int16_t type = 0;
    int16_t level = 0;
};

// One kind of troop the attacker may deploy: soldiers of a type and level (an instance's fixed
// army) or one of the player's heroes. Reading the wrong alternative throws
// std::bad_variant_access.
struct ArmyEntry {
    using Soldier = ArmySoldier;
    enum Kind : size_t { kSoldier = 0, kHero = 1 };

    std::variant<Soldier, tagHero> unit;
    int32_t count = 0;  // still deployable; 1 for a hero not yet deployed
    uint8_t dead = 0;   // the deployed hero fell

    bool isHero() const { return unit.index() == kHero; }
    const tagHero& hero() const { return std::get<tagHero>(unit); }
    tagHero& hero() { return std::get<tagHero>(unit); }
    const Soldier& soldier() const { return std::get<Soldier>(unit); }
};
