#include "game/data/SoldierSlotState.h"

#include <gtest/gtest.h>

#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "tests/game/data/VillageTest.h"

namespace {

// Barracks 1 (level 3) and 2 (level 1), camps 3 (level 1, room for 20) and 4 (level 2, 30),
// a lobby 5.
class SoldierSlotStateTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        deliver({buildingList(
            {building(1, PlayerState::kArmory, 3), building(2, PlayerState::kArmory, 1),
             building(3, PlayerState::kBarracks, 1), building(4, PlayerState::kBarracks, 2),
             building(5, PlayerState::kLobby, 1)})});
        events.clear();
    }

    // The building has reached the level: its record changes, then the event says so.
    void upgrade(uint32_t id, int16_t level) {
        state->findBuilding(id)->level = level;
        GameEventBus::instance()->post(BuildingUpgradedEvent(static_cast<int32_t>(id), 0));
    }
};

TEST_F(SoldierSlotStateTest, FollowsTheUpgradesOfBarracksAndCamps) {
    EXPECT_TRUE(slots->valid());
    EXPECT_EQ(slots->unlockedCount(), 3) << "the highest barrack";
    EXPECT_EQ(slots->capacity(), 50);

    struct Case {
        uint32_t id;
        int16_t level;
        int32_t unlocked, capacity;
        bool posted;
    };
    const Case cases[] = {
        {2, 2, 3, 50, true},    // a second barrack below the first changes nothing
        {3, 2, 3, 60, true},    // a camp recomputes the capacity
        {2, 4, 4, 60, true},    // the second barrack passes the first
        {5, 2, 4, 60, false},   // not a soldier building
        {99, 1, 4, 60, false},  // no such building
    };
    for (const Case& c : cases) {
        events.clear();
        if (state->findBuilding(c.id))
            upgrade(c.id, c.level);
        else
            GameEventBus::instance()->post(BuildingUpgradedEvent(static_cast<int32_t>(c.id), 0));
        EXPECT_EQ(slots->unlockedCount(), c.unlocked) << c.id;
        EXPECT_EQ(slots->capacity(), c.capacity) << c.id;
        EXPECT_EQ(events.named("SoldiersChanged").size(), c.posted ? 1u : 0u) << c.id;
    }

    slots->reset();  // as a re-synchronisation does
    EXPECT_EQ(slots->unlockedCount(), 0);
    EXPECT_EQ(slots->capacity(), 0);
    EXPECT_FALSE(slots->valid());
}

}  // namespace
