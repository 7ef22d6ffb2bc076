/*
 * Calls farmerWorkPosition many times against fixed lists of places and compares how often each
 * place comes up with the expected shares. FixedPlaces answers the delegate's questions and notes
 * what was asked; draws() counts the answers by point and checks the animation and flag of each
 * one. The tests seed std::rand first, so a run can be repeated with the same C library.
 */
#include "game/world/FarmerWorkPosDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using Point = cc_engine::cc_point<int32_t>;

// Answers fixed lists and records which ones were asked for.
class FixedPlaces : public FarmerWorkPosDelegate {
public:
    // The point is filled in even when cellFound is false, so a test can follow the fallback point
    // through to the answer.
    bool randomWorkCell(Point& point, bool& found) override {
        point = cell;
        found = cellFound;
        return cellFound;
    }
    void plantPositions(WorkPositions& list, int32_t plantType) override {
        askedPlantType = plantType;
        // A new list for each call: whatever the caller does to it leaves the fixture's own places
        // as they were.
        list = std::make_shared<std::vector<Point>>(plants);
    }
    void treasurePositions(WorkPositions& list) override {
        ++treasureAsks;
        list = std::make_shared<std::vector<Point>>(treasures);
    }
    void animalPositions(WorkPositions& list) override {
        ++animalAsks;
        list = std::make_shared<std::vector<Point>>(animals);
    }

    Point cell{100, 100};
    bool cellFound = true;
    std::vector<Point> plants;
    std::vector<Point> treasures;
    std::vector<Point> animals;
    int32_t askedPlantType = -1;
    int treasureAsks = 0;
    int animalAsks = 0;
};

using Key = std::pair<int32_t, int32_t>;

// How often each place is chosen in n draws.
std::map<Key, int> draws(FixedPlaces& places, cc_engine::EFarmerType type, int n) {
    std::map<Key, int> counts;
    for (int i = 0; i < n; ++i) {
        // No fixture place lies at (-1, -1), so an answer that was never written would show up as
        // a key of its own.
        Point point{-1, -1};
        cc_engine::EUnitAnimType anim = cc_engine::kAnimWalk;
        bool flag = false;
        farmerWorkPosition(places, type, point, anim, flag);
        EXPECT_EQ(anim, cc_engine::kAnimStand);
        // False is expected only for the work cell when it was not found; a plant, treasure or
        // animal gives true whatever cellFound says.
        EXPECT_EQ(flag, point != places.cell || places.cellFound);
        ++counts[{point.x, point.y}];
    }
    return counts;
}

TEST(FarmerWorkPosition, TheCellPlantsAndTreasuresOrAnimalsWeighTwentyThirtyFifty) {
    std::srand(11);
    FixedPlaces places;
    places.plants = {{200, 200}, {250, 250}};
    places.treasures = {{300, 300}};
    places.animals = {{400, 400}};
    // With 20000 draws the cell is expected 4000 times, give or take 400. The standard deviation
    // is about 57 there and 71 for the half share, so chance alone hardly ever leaves the range.
    constexpr int kDraws = 20000;
    const Key cell{100, 100}, plantA{200, 200}, plantB{250, 250}, treasure{300, 300},
        animal{400, 400};
    std::map<Key, int> first = draws(places, cc_engine::kFarmerType0, kDraws);
    EXPECT_EQ(places.askedPlantType, 1);
    EXPECT_EQ(places.animalAsks, 0);
    EXPECT_NEAR(first[cell], kDraws * 0.2, kDraws * 0.02);
    EXPECT_NEAR(first[plantA] + first[plantB], kDraws * 0.3, kDraws * 0.02);
    // Both plants must come up, but how the plant share splits between them is left open.
    EXPECT_GT(first[plantA], 0);
    EXPECT_GT(first[plantB], 0);
    EXPECT_NEAR(first[treasure], kDraws * 0.5, kDraws * 0.02);

    std::map<Key, int> second = draws(places, cc_engine::kFarmerType1, kDraws);
    EXPECT_EQ(places.askedPlantType, 0);
    // The counter runs on from the first round: one ask per draw there, and none from this farmer
    // type.
    EXPECT_EQ(places.treasureAsks, kDraws);
    EXPECT_NEAR(second[animal], kDraws * 0.5, kDraws * 0.02);
    EXPECT_EQ(second.count(treasure), 0u);
}

TEST(FarmerWorkPosition, WithoutPlantsOrTargetsTheWorkCellIsTheAnswerWithItsFlag) {
    std::srand(3);
    FixedPlaces places;
    places.cellFound = false;  // the answer is the lobby's point
    places.cell = {550, 600};
    const std::map<Key, int> counts = draws(places, cc_engine::kFarmerType0, 50);
    // Comparing the whole map also rules out any other point among the 50 draws.
    EXPECT_EQ(counts, (std::map<Key, int>{{Key{550, 600}, 50}}));
    // Through the farmers' function as the world calls it.
    Point point;
    cc_engine::EUnitAnimType anim = cc_engine::kAnimWalk;
    // Starts as true, so the false expected below must have been written by the call.
    bool flag = true;
    farmerWorkPositionFunction(places)(cc_engine::kFarmerType1, point, anim, flag);
    EXPECT_EQ(point, (Point{550, 600}));
    EXPECT_FALSE(flag);
}

}  // namespace
