/*
 * Posts events on the shared GameEventBus to a running village view and checks how the view
 * answers: notices scheduled, units replaced, harvest bubbles, floating numbers, a new login. The
 * fixtures enter the village in SetUp, so a test changes the player state where it has to, posts,
 * and looks at the view at once, without stepping a frame in between. Several tests expect nothing
 * to happen and compare a count from before with one from after. An event may replace a unit, so
 * tests look units up again by id.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/BuildingData.h"
#include "game/data/HeroEvents.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/sim/cc_unit.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/world/SceneView.h"
#include "tests/game/village/VillageEditTest.h"

namespace {

struct Notice {
    std::string body;
    float seconds;
    std::string action;
    std::string key;
};

// recordNotice is a free function with no context argument, so what it records lives at namespace
// scope, and SetUp must empty it between tests.
std::vector<Notice> g_notices;

// Copies the texts into strings, so a record stays valid after the caller's buffers are gone. None
// of the three pointers may be null.
void recordNotice(const char* body, float seconds, const char* action, const char* key) {
    g_notices.push_back({body, seconds, action, key});
}

// Lobby 1 at level 1 on (20, 20), a new gold mine 20 (level 0) at (18, 24), a gold mine 3 at
// (24, 20).
class VillageReactions : public VillageEditTest {
protected:
    // The recorder is in place before the village is entered, so a notice scheduled during entry
    // would be recorded as well.
    void SetUp() override {
        VillageEditTest::SetUp();
        g_notices.clear();
        GameView::setNoticeScheduler(&recordNotice);
        enterVillage({at(1, PlayerState::kLobby, 1, 20, 20),
                      at(3, PlayerState::kGoldMine, 1, 24, 20),
                      at(20, PlayerState::kGoldMine, 0, 18, 24)});
    }
    void TearDown() override {
        // The scheduler is set on the class, not on one view, so it would outlive this test and go
        // on recording in later ones.
        GameView::setNoticeScheduler(nullptr);
        VillageEditTest::TearDown();
    }
    // Changes the loaded table record itself, so a handler that looks the level up later reads the
    // new time. The kind and level must have a record, since the pointer is used unchecked.
    static void setUpgradeTime(int32_t kind, int32_t level, int32_t seconds) {
        const_cast<BuildingLevelInfo*>(BuildingData::instance()->findLevel(kind, level))
            ->uplevel_time = seconds;
    }
    static void post(const GameEvent& event) { GameEventBus::instance()->post(event); }
};

TEST_F(VillageReactions, ALongUpgradeOfABuiltBuildingSchedulesOneNoticeKeyedByItsId) {
    // The lobby is at level 1, so the time that counts is that of level 2, the level being built.
    // The limit is inclusive: 3599 gives no notice, 3600 gives one.
    setUpgradeTime(PlayerState::kLobby, 2, 3599);
    post(BuildingUpgradeStartedEvent(1));
    EXPECT_TRUE(g_notices.empty()) << "3599 s is short of the hour";

    setUpgradeTime(PlayerState::kLobby, 2, 3600);
    post(BuildingUpgradeStartedEvent(1));
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].key, "[building_upgrade] id=1");
    EXPECT_EQ(g_notices[0].seconds, 3600.0f);

    // A new building (level 0 to 1) gives none, whatever its time.
    setUpgradeTime(PlayerState::kGoldMine, 1, 99999);
    post(BuildingUpgradeStartedEvent(20));
    EXPECT_EQ(g_notices.size(), 1u);
    // Nor does a building the player does not have.
    post(BuildingUpgradeStartedEvent(77));
    EXPECT_EQ(g_notices.size(), 1u);
}

// Needs no village, as the function is static. A text is accepted only with one %s followed by one
// %d, with %% allowed as a literal percent sign; a printf-style call with any other conversions
// would not match its arguments, a name and a number.
TEST(UpgradeFinishedText, OnlyANameThenALevelAreFilledIn) {
    struct Case {
        const char* text;
        bool filled;
        const char* result;
    };
    const Case cases[] = {
        {"%s reached level %d", true, "Mine reached level 3"},
        {"100%% done: %s, level %d", true, "100% done: Mine, level 3"},
        {"%d then %s", false, ""},
        {"%s only", false, ""},
        {"%s %d %s", false, ""},
        {"%s %n %d", false, ""},
        {"%s %d%", false, ""},
        {"building_upgrade_finished not found in string table", false, ""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so the empty result expected of a refused text cannot be
        // left over from an accepted one.
        std::string out;
        EXPECT_EQ(GameView::fillUpgradeFinishedText(c.text, "Mine", 3, out), c.filled) << c.text;
        EXPECT_EQ(out, c.result) << c.text;
    }
}

TEST_F(VillageReactions, AnUpgradedBuildingGetsANewUnitThatKeepsTheSelection) {
    tapCell({20, 20});
    ASSERT_EQ(village->selected(), unitOf(1));
    // The state is raised before the event is posted, so a handler that reads the building finds
    // level 2.
    state->findBuilding(1)->level = 2;
    post(BuildingUpgradedEvent(1, 0));
    ASSERT_NE(unitOf(1), nullptr);
    EXPECT_EQ(village->selected(), unitOf(1));
    // Still the three buildings of SetUp: the replacement neither adds an entry nor drops one.
    EXPECT_EQ(village->buildingUnits().size(), 3u);
}

TEST_F(VillageReactions, NoHarvestBubbleOverTheSelectedBuildingUntilItIsDeselected) {
    TipsManager* tips = village->tipsManager();
    ASSERT_NE(tips, nullptr);
    tapCell({24, 20});
    ASSERT_EQ(village->selected(), unitOf(3));
    post(HarvestStateEvent(3, 0, 0));
    EXPECT_FALSE(tips->isHarvestBubbleShown(3));
    tapCell({24, 20});
    ASSERT_EQ(village->selected(), nullptr);
    // Posted again because the test makes no claim that deselecting alone brings the bubble up.
    post(HarvestStateEvent(3, 0, 0));
    EXPECT_TRUE(tips->isHarvestBubbleShown(3));
    // Nothing is selected now, so it is the 1 in the second argument that takes the bubble down.
    post(HarvestStateEvent(3, 1, 0));
    EXPECT_FALSE(tips->isHarvestBubbleShown(3));
}

TEST_F(VillageReactions, NoFloatingNumberWithoutAUnitAFontOrAFontIndex) {
    CCNode* map = village->sceneView()->mapLayer();
    // One count covers all five events: a node added by any of them would show in the comparison
    // at the end.
    const unsigned int children = map->getChildrenCount();
    post(FloatingNumberEvent(50, 0, 99, 1));  // a building without a unit
    post(FloatingNumberEvent(50, 0, 1, 7));   // an object kind no poster uses
    post(FloatingNumberEvent(50, -2, 1, 1));  // a hero drop's index
    post(FloatingNumberEvent(50, 4, 1, 1));
    post(FloatingNumberEvent(50, 0, 1, 1));  // the font cannot be read here
    EXPECT_EQ(map->getChildrenCount(), children);
}

TEST_F(VillageReactions, OnlyTheVillagesOwnLostConnectionBoxLeadsToANewLogin) {
    SynchronizationRequests* requests = SynchronizationRequests::instance();
    // The request counter belongs to a shared instance and may not start at zero, so the checks
    // are relative to this value.
    const int before = requests->count();
    // A 999 answer of a box under another node is not the village's.
    CCNode* elsewhere = CCNode::create();
    // The box becomes a grandchild of the village, with the same tag 999 that the village's own
    // box gets below.
    village->addChild(elsewhere);
    elsewhere->addChild(CommonMsgboxEx::create(), 100, 999);
    post(MsgboxExResultEvent(999));
    EXPECT_EQ(requests->count(), before);
    village->addChild(CommonMsgboxEx::create(), 100, 999);
    // The right box is there but the answer code is wrong, so box and code must both match.
    post(MsgboxExResultEvent(5));
    EXPECT_EQ(requests->count(), before);
    post(MsgboxExResultEvent(999));
    EXPECT_EQ(requests->count(), before + 1);
    EXPECT_EQ(requests->lastMode(), 1);
}

// The ids 41 to 44 belong to nothing that SetUp entered. A handler must cope with a missing unit,
// and the counts at the end also catch one that creates a unit instead.
TEST_F(VillageReactions, EventsAboutObjectsWithoutAUnitAreIgnored) {
    const size_t units = village->buildingUnits().size();
    post(BuildingBusyEvent(41, 1));
    post(BuildingBusyEvent(41, 0));
    post(WorkerReleasedEvent(41));
    post(GroundItemBusyEvent(42, 1));
    post(GroundItemRemovedEvent(42));
    post(HeroQualityUpEvent(43));
    post(HeroAddedEvent(43, 0));
    post(HeroEliteUpEvent(43));
    post(HeroDefenceSlotChangedEvent(43, 1, 0));
    post(BuildingUpgradedEvent(44, 0));
    post(BuildingUpgradeTimerRemovedEvent(44));
    post(OrnamentFlagChangedEvent(44, 1));
    post(OrnamentSoldEvent(44));
    EXPECT_EQ(village->buildingUnits().size(), units);
    EXPECT_EQ(village->heroUnits().size(), 0u);
}

}  // namespace

namespace {

// Lobby 1 at (20, 20), animal 1 roaming from the random cell the seed gives and hero 101
// wandering.
class VillageHuntsAndHeroes : public VillageEditTest {
protected:
    void SetUp() override {
        VillageEditTest::SetUp();
        const tagAnimal deer = animal(1, 1, 200, -1, tagDWORDTime());
        // Seeded before entry, because the animal's cell is drawn from rand() while the village is
        // entered.
        std::srand(5);
        enterVillage({at(1, PlayerState::kLobby, 3, 20, 20)}, {tagHero::make(kHeroType)}, {deer});
    }
};

TEST_F(VillageHuntsAndHeroes, AHuntedAnimalBecomesItsBodyAndKeepsTheSelection) {
    cc_engine::cc_unit* deer = village->unitOfAnimal(1);
    ASSERT_NE(deer, nullptr);
    tapCell(cc_engine::cc_game::world_to_cell(deer->position()));
    ASSERT_EQ(village->selected(), deer);
    // The busy event marks the hunt here: 1 as second argument starts it, 0 ends it.
    GameEventBus::instance()->post(BuildingBusyEvent(1, 1));
    cc_engine::cc_unit* body = village->unitOfAnimal(1);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->info().id, unitData->animalBodyUnitId(1));
    EXPECT_EQ(village->selected(), body);
    EXPECT_EQ(village->animalUnits().size(), 1u);
    // The hunt ends: the worker goes, the body stays.
    GameEventBus::instance()->post(BuildingBusyEvent(1, 0));
    // Compares pointers, so the body must be the very same unit and not one made again.
    EXPECT_EQ(village->unitOfAnimal(1), body);
}

TEST_F(VillageHuntsAndHeroes, AHeroWhoseQualityRisesGetsANewUnitInItsPlace) {
    cc_engine::cc_unit* hero = village->unitOfHero(kHeroType);
    ASSERT_NE(hero, nullptr);
    // A copy of the position, since the old unit may be gone once the event is handled.
    const cc_engine::cc_point<int32_t> place = hero->position();
    GameEventBus::instance()->post(HeroQualityUpEvent(kHeroType));
    cc_engine::cc_unit* raised = village->unitOfHero(kHeroType);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->position(), place);
    EXPECT_EQ(village->heroUnits().size(), 1u);
}

}  // namespace
