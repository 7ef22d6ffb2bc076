/*
 * Drives an entered village through its work-place queries and its soldier cheers. VillageFarmers
 * tests add building, plant and animal records first and enter afterwards, then read back points,
 * flags and lists. VillageCheers enters in its set-up, creates soldiers in a row from the screen's
 * centre and looks for an effect on each of them. Several tests depend on the shared std::rand
 * sequence, so seeding and the number of draws are part of what they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "tests/game/village/VillageViewTest.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

using Point = cc_engine::cc_point<int32_t>;

class VillageFarmers : public VillageViewTest {
protected:
    // The points of a list, sorted.
    static std::vector<std::pair<int32_t, int32_t>> sorted(const WorkPositions& list) {
        // Sorting lets a test compare the places without depending on the order in which the
        // village lists them.
        std::vector<std::pair<int32_t, int32_t>> points;
        for (const Point& p : *list) points.emplace_back(p.x, p.y);
        std::sort(points.begin(), points.end());
        return points;
    }
};

// Counts the tries through the generator: with the same seed, the seventh draw must come next
// after the failed search. A search that drew more or fewer numbers would leave std::rand at
// another value.
TEST_F(VillageFarmers, AFullGridGivesTheLobbysPointAfterThreeTries) {
    addBuilding(1, PlayerState::kLobby, 2, 2, 2);  // 40 x 40: every buildable cell
    ASSERT_NE(enter(), nullptr);
    std::srand(5);
    for (int i = 0; i < 6; ++i) std::rand();  // three tries of two draws
    const int next = std::rand();

    std::srand(5);
    // Both outputs start with values the call must overwrite: a failed search still writes a point
    // and clears the flag.
    Point point{-1, -1};
    bool found = true;
    EXPECT_FALSE(village->randomWorkCell(point, found));
    EXPECT_FALSE(found);
    // A cell is 50 map units wide, so the lobby's cell (2, 2) gives 2 * 50 = 100 on both axes.
    EXPECT_EQ(point, (Point{100, 100}));
    EXPECT_EQ(std::rand(), next) << "not three tries";

    // The farmers' choice then has the lobby's point alone, its flag clear.
    cc_engine::EUnitAnimType anim = cc_engine::kAnimWalk;
    farmerWorkPosition(*village, cc_engine::kFarmerType0, point, anim, found);
    EXPECT_EQ(point, (Point{100, 100}));
    EXPECT_FALSE(found);
    EXPECT_EQ(village->world().farmers().size(), 10u);
}

TEST_F(VillageFarmers, AFreeCellIsFoundWithItsFlag) {
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    ASSERT_NE(enter(), nullptr);
    Point point{-1, -1};
    bool found = false;
    // Some seed finds a free buildable cell in three tries on an almost empty grid.
    std::srand(1);
    ASSERT_TRUE(village->randomWorkCell(point, found));
    EXPECT_TRUE(found);
    // Turning the point into a cell and back must give the same point, which shows that the search
    // returns a cell's own map point and not some place inside it.
    const Point cell = cc_engine::cc_game::world_to_cell(point);
    EXPECT_TRUE(cc_engine::cc_game::is_buildable_cell(cell));
    EXPECT_EQ(village->world().unit_at_cell(cell), nullptr);
    EXPECT_EQ(cc_engine::cc_game::cell_to_world(cell), point);
}

TEST_F(VillageFarmers, PlantsByTypeAndOnlyAnimalsWithACell) {
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    setPlants({plant(1, 1, cellIndex(20, 20)), plant(2, 2, cellIndex(30, 30)),
               plant(3, 1, cellIndex(25, 5))});
    // The lying animal has a hunt cell, a worker and a catch start; the roaming one has none of
    // these. Both get a unit, but only the first may be offered as a work place.
    tagAnimal lying;
    lying.id = 1;
    lying.kind = 1;
    lying.capacity = 100;
    lying.hunt = cellIndex(35, 20);
    lying.worker = 2;
    lying.catchStart = localNow;
    tagAnimal roaming;
    roaming.id = 2;
    roaming.kind = 1;
    roaming.capacity = 100;
    setAnimals({lying, roaming});
    ASSERT_NE(enter(), nullptr);
    ASSERT_EQ(village->animalUnits().size(), 2u);

    // One list serves all four queries, so each must replace what the one before left. The stone
    // query would otherwise still show the two trees, and the treasure query the animal.
    WorkPositions list;
    village->plantPositions(list, 0);  // the trees
    // Plants of kind 1 at cells (20, 20) and (25, 5) become 20 * 50 = 1000 twice, and 1250 with
    // 250.
    EXPECT_EQ(sorted(list), (std::vector<std::pair<int32_t, int32_t>>{{1000, 1000}, {1250, 250}}));
    village->plantPositions(list, 1);  // the stone
    EXPECT_EQ(sorted(list), (std::vector<std::pair<int32_t, int32_t>>{{1500, 1500}}));
    village->animalPositions(list);
    // The expected point is read from the animal's unit, not from the hunt cell in its record.
    const Point lies = cc_engine::cc_game::cell_to_world(
        cc_engine::cc_game::unit_origin_cell(*village->unitOfAnimal(1)));
    EXPECT_EQ(sorted(list), (std::vector<std::pair<int32_t, int32_t>>{{lies.x, lies.y}}));
    village->treasurePositions(list);
    EXPECT_TRUE(list->empty());
}

TEST_F(VillageFarmers, WithoutALobbyTheFarmersStartFromTheCorner) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(village->lobbyPosition(), (Point{0, 0}));
    frames->step(3);  // the farmers run and ask for places
    EXPECT_EQ(village->world().farmers().size(), 10u);
}

// Enters a village with a lobby and offers helpers that line up soldiers and tell which of them
// carry an effect.
class VillageCheers : public VillageViewTest {
protected:
    void SetUp() override {
        VillageViewTest::SetUp();
        // The two effect layouts are written as bare nodes before the village is entered, so they
        // are in the bundle before a cheer can ask for them.
        sandbox.bundle().write("data/layout/interface/eff_heart_model.ccbi",
                               ccbwriter::compileLayoutText("node CCNode { }"));
        sandbox.bundle().write("data/layout/interface/eff_weapons_model.ccbi",
                               ccbwriter::compileLayoutText("node CCNode { }"));
        addBuilding(1, PlayerState::kLobby, 1, 40, 40);
        ASSERT_NE(enter(), nullptr);
    }
    // Soldiers of the buffed kind at growing distances from the screen's centre.
    std::vector<cc_engine::cc_unit*> soldiers(int count) {
        const Point centre = village->screenCentreMapPoint();
        std::vector<cc_engine::cc_unit*> made;
        for (int i = 0; i < count; ++i) {
            // Soldier i stands 40 * i + 5 units right of the centre, so the twentieth is 765 away.
            // The clamp keeps each coordinate within 0 to 2199.
            const Point at{std::clamp(centre.x + 40 * i + 5, 0, 2199),
                           std::clamp(centre.y + 3, 0, 2199)};
            made.push_back(village->world().create_unit(2, kSoldierUnit, at));
        }
        return made;
    }
    // Effects are looked up by unit id, so the result holds the ids of those given units that have
    // one.
    std::set<int32_t> cheering(const std::vector<cc_engine::cc_unit*>& units) {
        std::set<int32_t> ids;
        EffectManager* effects = EffectManager::forNode(village);
        for (cc_engine::cc_unit* unit : units)
            if (EffectManager::findEffect(effects, unit->id(), 0)) ids.insert(unit->id());
        return ids;
    }
};

TEST_F(VillageCheers, ThreeSoldiersAllCheer) {
    const std::vector<cc_engine::cc_unit*> units = soldiers(3);
    village->cheerSoldiers(kSoldierBuff);
    EXPECT_EQ(cheering(units).size(), 3u);
}

// Of twenty soldiers only units 0 to 9, the nearest ten, may cheer, and five of them do.
TEST_F(VillageCheers, OfTwentyFiveOfTheTenNearestCheer) {
    const std::vector<cc_engine::cc_unit*> units = soldiers(20);
    std::srand(9);
    village->cheerSoldiers(kSoldierBuff);
    const std::set<int32_t> cheered = cheering(units);
    EXPECT_EQ(cheered.size(), 5u);
    // Relies on ids growing in the order of creation: units[10] is the first of the farther ten,
    // so a smaller id belongs to the near half.
    for (int32_t id : cheered) EXPECT_LT(id, units[10]->id()) << "one of the ten farthest cheered";
}

// Only a hero taking up its guard post cheers, and only with a buff of its own.
TEST_F(VillageCheers, AHeroTakingUpItsGuardPostCheersItsBuffsSoldiers) {
    constexpr int32_t kBuffed = 11, kPlain = 12;
    HeroManager::instance()->addHeroWithSkill(kBuffed, 1, 1, kSoldierBuff, false);
    HeroManager::instance()->addHeroWith(kPlain, 1, 1, false);
    // Only the move from slot 0 to slot 1 by the hero with the buff cheers. Staying in 1, leaving
    // it, going to slot 2 or having no buff gives nothing.
    struct Case {
        int32_t hero, newSlot, oldSlot;
        bool cheers;
    };
    const Case cases[] = {
        {kBuffed, 1, 0, true},  {kBuffed, 1, 1, false}, {kBuffed, 0, 1, false},
        {kBuffed, 2, 0, false}, {kPlain, 1, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<cc_engine::cc_unit*> units = soldiers(3);
        // The cheer is reached through the posted event and not by calling cheerSoldiers, so this
        // also covers the village's listening to the bus.
        GameEventBus::instance()->post(HeroDefenceSlotChangedEvent(c.hero, c.newSlot, c.oldSlot));
        EXPECT_EQ(cheering(units).size(), c.cheers ? 3u : 0u)
            << "hero " << c.hero << " from slot " << c.oldSlot << " to " << c.newSlot;
        // Removes the case's soldiers so that the next case finds only its own three near the
        // centre.
        for (cc_engine::cc_unit* unit : units) village->world().remove_unit(unit);
    }
}

TEST_F(VillageCheers, ABuffOfAnotherKindOrWithoutRecordCheersNobody) {
    const std::vector<cc_engine::cc_unit*> units = soldiers(3);
    village->cheerSoldiers(3);    // selects records 70000..70099, no soldiers
    village->cheerSoldiers(999);  // no record: logged
    EXPECT_TRUE(cheering(units).empty());
}

}  // namespace
