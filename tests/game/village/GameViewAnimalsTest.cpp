/*
 * Checks how animals and treasure boxes get onto the village map. The first test asks the player
 * state directly when a new animal is due; the others enter a village and count the units it made.
 * Time moves only when a test advances it, and the wait for an animal runs from the stored last
 * animal time.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/data/PlayerRecord.h"
#include "game/data/TreasureManager.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "tests/game/village/VillageViewTest.h"

namespace {

class VillageAnimals : public VillageViewTest {
protected:
    // Starts the wait now. Tests that expect no extra animal need this call as much as those that
    // measure the wait.
    void setLastAnimalTime() {
        PlayerState::instance()->record().setTimeAt(PlayerRecord::kLastAnimalTime, localNow);
    }
    // An animal with a cell lies where a workshop hunts it; one without a cell roams free.
    tagAnimal animalAt(int16_t id, int16_t kind, int32_t cell) const {
        // Only -1 means no cell. Any other value, even an invalid one such as -5, also gets a
        // worker and a start of the hunt.
        tagAnimal a;
        a.owner = 7;
        a.id = id;
        a.kind = kind;
        a.capacity = 100;
        a.hunt = cell;
        if (cell != -1) {
            a.worker = 2;
            a.catchStart = localNow;
        }
        return a;
    }
};

// The wait is 600 s for each lobby level and must be exceeded: at level 5 nothing is due after
// 3,000 s, and an animal is due after 3,001 s.
TEST_F(VillageAnimals, TheLobbyLevelAllowsAnimalsAfterItsWaitingTime) {
    struct Case {
        int16_t level;
        int32_t allowed;
    };
    std::srand(7);
    for (const Case& c : {Case{4, 0}, Case{5, 1}, Case{6, 2}, Case{10, 3}}) {
        addBuilding(1, PlayerState::kLobby, c.level, 10, 10);
        setLastAnimalTime();
        const uint32_t wait = 600u * static_cast<uint32_t>(c.level);
        advance(wait);
        EXPECT_EQ(PlayerState::instance()->nextAnimalDue(0), -1)
            << "exactly the wait, level " << c.level;
        advance(1);
        // The caller passes the number already shown. A due call adds the animal to the state and
        // restarts the wait, so asking again at once gives -1.
        for (int32_t shown = 0; shown < c.allowed; ++shown) {
            const int32_t due = PlayerState::instance()->nextAnimalDue(shown);
            EXPECT_GE(due, 0) << "level " << c.level << ", " << shown << " shown";
            EXPECT_NE(PlayerState::instance()->findAnimal(due), nullptr);
            // A new animal starts the wait again.
            EXPECT_EQ(PlayerState::instance()->nextAnimalDue(shown + 1), -1);
            advance(wait + 1);
        }
        // The wait has passed again here, so it is the limit that refuses.
        EXPECT_EQ(PlayerState::instance()->nextAnimalDue(c.allowed), -1) << "level " << c.level;
        EXPECT_EQ(PlayerState::instance()->nextAnimalDue(c.allowed + 1), -1) << "more than allowed";
    }
    PlayerState::instance()->buildings().clear();
    advance(100000);
    EXPECT_EQ(PlayerState::instance()->nextAnimalDue(0), -1) << "no lobby";
}

TEST_F(VillageAnimals, AnimalsStandOnTheirCellsOrOnAFreeOneAndBadRecordsGetNone) {
    // The free cells are drawn at random: the same draws whatever ran before.
    std::srand(7);
    addBuilding(1, PlayerState::kLobby, 10, 10, 10);
    setLastAnimalTime();
    tagAnimal removed = animalAt(3, 1, -1);
    removed.empty = 1;
    // Animal 3 is empty, 4 has an invalid cell, 5 an unknown kind and 6 the corner cell; none of
    // them may get a unit or stay pending.
    setAnimals({animalAt(1, 1, cellIndex(20, 20)), animalAt(2, 2, -1), removed, animalAt(4, 1, -5),
                animalAt(5, 9, -1), animalAt(6, 1, cellIndex(0, 0))});
    ASSERT_NE(enter(), nullptr);

    const UnitRegistry& animals = village->animalUnits();
    EXPECT_EQ(animals.size(), 2u);
    cc_engine::cc_unit* placed = village->unitOfAnimal(1);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(cc_engine::cc_game::world_to_cell(placed->position()),
              (cc_engine::cc_point<int32_t>{20, 20}));
    EXPECT_NE(village->unitOfAnimal(2), nullptr) << "a free cell for the animal without one";
    for (int32_t id : {3, 4, 5, 6})
        EXPECT_EQ(village->unitOfAnimal(id), nullptr) << "animal " << id;
    EXPECT_TRUE(village->pendingAnimals().empty());
    EXPECT_EQ(village->animalsPlaced(), 2);
}

TEST_F(VillageAnimals, ADueAnimalAppearsWhenTheWaitingAnimalsArePlaced) {
    addBuilding(1, PlayerState::kLobby, 10, 10, 10);
    setLastAnimalTime();
    // One second more than the 10 x 600 s of a level 10 lobby, so entering adds a second animal to
    // the one given.
    advance(6001);
    setAnimals({animalAt(1, 1, cellIndex(20, 20))});
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(village->animalsPlaced(), 2);
    EXPECT_EQ(village->animalUnits().size(), 2u);
    EXPECT_EQ(PlayerState::instance()->animals().size(), 2u);
}

TEST_F(VillageAnimals, TreasureBoxesAppearOnePerFrameTheBlockedOneFirst) {
    addBuilding(1, PlayerState::kLobby, 1, 20, 20);
    ASSERT_NE(enter(), nullptr);
    TreasureManager* treasures = TreasureManager::instance();
    const int32_t large = treasures->addChest(1);
    treasures->addChest(0);
    treasures->addChest(0);
    frames->step(3);
    EXPECT_TRUE(village->treasureUnits().empty())
        << "the large box waits, and the others behind it";

    // Takes away the lobby's unit that blocked the large box. From then on one box appears with
    // each frame.
    village->removeBuildingUnit(village->unitOfBuilding(1));
    frames->step();
    ASSERT_EQ(village->treasureUnits().size(), 1u);
    EXPECT_NE(village->unitOfTreasure(large), nullptr);
    EXPECT_EQ(countUnits(kLargeBox), 1);
    village->removeBuildingUnit(nullptr);  // logged, nothing happens
    frames->step();
    EXPECT_EQ(village->treasureUnits().size(), 2u);
    frames->step();
    EXPECT_EQ(village->treasureUnits().size(), 3u);
    EXPECT_TRUE(treasures->created().empty());
}

}  // namespace
