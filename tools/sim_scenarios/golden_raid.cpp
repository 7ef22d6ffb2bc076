/*
 * Builds one fixed battle as plain data: a village, a timed list of landings and one blow. Nothing
 * is simulated here; run_scripted_battle plays the result. Unit ids follow the order of the
 * buildings list, so the id constants in the header and the stored checksums depend on the order
 * and number of entries.
 */
#include "tools/sim_scenarios/golden_raid.h"

#include "game/sim/cc_unit.h"
#include "tools/sim_scenarios/fixture_unit_data.h"

using namespace cc_engine;
namespace units = fixture_units;

battle_script golden_raid() {
    battle_script script;
    script.preparation_ticks = 40;
    // These thirteen entries take ids 0 to 12, which puts the first wall at kFirstWallId, 13. An
    // entry added or removed here shifts the ids after it.
    script.buildings = {
        {kTeamDefender, units::kLobby, {20, 20}},     {kTeamDefender, units::kTower, {14, 14}},
        {kTeamDefender, units::kTower, {27, 14}},     {kTeamDefender, units::kTower, {14, 27}},
        {kTeamDefender, units::kTower, {27, 27}},     {kTeamDefender, units::kGoldMine, {10, 20}},
        {kTeamDefender, units::kGoldMine, {32, 20}},  {kTeamDefender, units::kStorage, {20, 10}},
        {kTeamDefender, units::kDecoration, {5, 5}},  {kTeamNeutral, units::kGoldMine, {36, 36}},
        {kTeamNeutral, units::kFlowerBed, {8, 30}},   {kTeamDefender, units::kMortar, {20, 30}},
        {kTeamDefender, units::kLineTower, {30, 10}},
    };
    for (int32_t i = 17; i <= 25; ++i) {
        script.buildings.push_back({kTeamDefender, units::kWall, {i, 17}});
        script.buildings.push_back({kTeamDefender, units::kWall, {i, 25}});
    }
    // Rows 18 to 24 only, because the loop above already placed the corners: 9 * 2 + 7 * 2 = 32
    // walls, ids 13 to 44.
    for (int32_t i = 18; i <= 24; ++i) {
        script.buildings.push_back({kTeamDefender, units::kWall, {17, i}});
        script.buildings.push_back({kTeamDefender, units::kWall, {25, i}});
    }
    // A tower that casts a lightning chain every third shot, its id after the walls.
    script.buildings.push_back({kTeamDefender, units::kChainTower, {12, 31}});
    // Keep the ticks ascending, as the runner stops at the first entry that is not yet due. The
    // last two fields count only where walks is true.
    script.deployments = {
        {0, units::kSoldier, {100, 1000}, false, {}, 0},
        {0, units::kSoldier, {100, 1050}, false, {}, 0},
        {12, units::kGuardHero, {1000, 60}, true, {725, 725}, 60},
        {20, units::kStrikeHero, {1000, 2150}, false, {}, 0},
        {30, units::kGuard, {2100, 2100}, false, {}, 0},
        {45, units::kSoldier, {2150, 1000}, true, {1625, 1025}, 40},
        {50, units::kSummoner, {2150, 2150}, false, {}, 0},
        {60, units::kWallBreaker, {1100, 100}, false, {}, 0},
        {70, units::kShieldHero, {60, 2000}, false, {}, 0},
        {75, units::kAuraHero, {100, 1950}, false, {}, 0},
        {90, units::kTowerBuster, {2100, 100}, false, {}, 0},
        {100, units::kLootHero, {2100, 1500}, false, {}, 0},
        {160, units::kSoldier, {60, 60}, true, {1075, 1075}, 0},
        {161, units::kSoldier, {2000, 60}, false, {}, 0},
        {200, units::kQuickHero, {100, 2100}, false, {}, 0},
        {240, units::kTimedSoldier, {60, 1500}, false, {}, 0},
        {240, units::kTimedSoldier, {60, 1550}, false, {}, 0},
        {300, units::kWallFirst, {1500, 2150}, false, {}, 0},
    };
    // Id 1 is the tower at 14, 14.
    script.blows = {
        {150, kFirstTowerId, 500},
    };
    return script;
}
