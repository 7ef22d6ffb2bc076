#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/battle/CombatView.h"
#include "game/data/CombatUnitData.h"
#include "game/data/InstanceData.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/showSynchronization.h"
#include "game/sim/cc_unit.h"
#include "tests/game/data/VillageTest.h"

class CombatScene;

// The attack screen over the village tables of the client-state tests, with unit and soldier
// records of its own, the game session connected to a loopback server that keeps every request.
class CombatViewTest : public VillageTest {
protected:
    // The attackers' soldier record; hero types with a record: 11, 14, 20, 51.
    static constexpr int32_t kSoldier = 10100;
    static constexpr int32_t kGrid = cc_engine::kBuildingGridSize;
    static constexpr float kFightFrame = 0.03f;

    CombatViewTest();
    void SetUp() override;
    void TearDown() override;

    // A running battle scene on the opponent's village; its view.
    CombatView* enter(const OpponentData& data);
    void leave();
    // The player's lobby at the level and heroes of the types (quality 1, star level 1, full
    // energy); before entering, the army takes them.
    void armPlayer(int16_t lobbyLevel, const std::vector<int32_t>& heroTypes);
    // Gold in a storage of the player's (capacity 2000) and soldier camps of 5 places each.
    void giveGoldAndCamps(uint32_t gold, int camps);
    // The middle of a building cell on the screen, after scrolling the map to put it there and
    // running frames until touches are dispatched.
    CCPoint aimAt(CombatView* view, cc_engine::cc_point<int32_t> cell);
    // A tap there, the C library's generator seeded right before it.
    void tapCell(CombatView* view, cc_engine::cc_point<int32_t> cell, unsigned seed = 1);
    CCPoint cellPoint(CombatView* view, cc_engine::cc_point<int32_t> cell);
    // The requests of one name the server got, in order, waiting for at least the count given.
    std::vector<Bytes> sent(const char* name, size_t atLeast = 0);
    static int32_t i32(const Bytes& bytes, size_t at);
    // Runs frames of dt until the view's phase is the one given, at most the seconds given.
    bool runUntilPhase(CombatView* view, int phase, float dt, float seconds);

    std::optional<CombatUnitData> unitData;
    std::optional<InstanceData> instanceData;
    std::optional<SoldierData> soldierData;
    std::optional<SoldierUpManager> soldierLevels;
    std::optional<SynchronizationRequests> synchronisations;
    CombatScene* battle = nullptr;  // retained while shown
};

uint32_t cellAt(int32_t x, int32_t y);
s_building_info placed(uint32_t id, int16_t kind, int16_t level, uint32_t cell);
// A village with a lobby, two towers (one under upgrade), a wall, an ornament, two workshops, a
// tree, an animal and a hero guarding the first tower with an aura; and records the world
// cannot take.
OpponentData village();
cc_engine::cc_unit* unitOfRecord(CombatView* view, uint32_t buildingId);
