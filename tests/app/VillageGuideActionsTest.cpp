// The guide's actions on the village's map: masks and centring on its buildings' units, and the
// combat test the village runs for the guide, with every screen library's guide installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCPointExtension.h"
#include "game/data/i_instruction_action.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"
#include "tests/app/GuidedScreens.h"
#include "tests/game/guide/GuideTest.h"
#include "tests/game/village/VillageEditTest.h"

namespace {

using Overlay = GuideOverlays::Index;

// The guide over the editing village, the guides of every screen library installed.
class VillageGuideActions : public GuideTestOver<VillageEditTest> {
protected:
    void installScreenGuides() override { installGuidedScreens(); }
    // The installed guides are released while the village and the guide of the base fixture still
    // stand, so the base teardown comes last.
    void TearDown() override {
        releaseGuidedScreens();
        GuideTestOver<VillageEditTest>::TearDown();
    }
    // Counts the units of team 1 on the map. The combat test puts its units there and the tower is
    // not among them, so the count is 0 when no test runs.
    int attackers() {
        int count = 0;
        for (const auto& [id, unit] : village->world().map().units()) count += unit->team() == 1;
        return count;
    }
};

TEST_F(VillageGuideActions, AUnitMaskPointsAtItsUnitAndPassesOnlyTouchesOnIt) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    // The target is named by its type, not by the tower's record id 1. The jump keeps the mask
    // current, so that it can be read and tapped below.
    loadScripts(script(R"(<unit_mask target="7" id_type="building_type" jump="time@1000"/>)"));
    guide->startScript("main", 1);
    auto* mask = dynamic_cast<UnitMask*>(guide->currentAction());
    ASSERT_NE(mask, nullptr);
    cc_engine::cc_unit* tower = unitOf(1);
    // The pointer is expected half the unit's size back from its position on both axes. The casts
    // drop the fraction before the subtraction: a size of 5 gives 2.5, taken as 2.
    const float half = tower->info().size * 0.5f;
    const CCPoint expected =
        currentSceneView()->mapToWorld({tower->position().x - static_cast<int32_t>(half),
                                        tower->position().y - static_cast<int32_t>(half)});
    EXPECT_TRUE(overlay(Overlay::kPointer0)->getPosition().equals(expected));
    EXPECT_EQ(tapsThrough(cellPoint(originOf(1))), 1);
    EXPECT_EQ(tapsThrough(cellPoint({5, 5})), 0);

    // Not found: far away; a negative id holds nothing and points at the origin.
    mask->targetId = 4242;
    mask->idType = "unit_id";
    EXPECT_TRUE(mask->unitArrowPoint().equals(CCPoint(UnitMask::kNowhere, UnitMask::kNowhere)));
}

TEST_F(VillageGuideActions, TheCombatTestCallTakesItsParameterAndNeverStartsOrClosesTwice) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    // The parameter's pieces, each defaulted when absent.
    struct Call {
        int32_t type, count, x, y;
    };
    std::vector<Call> calls;
    // This is a copy: a change to it reaches the guide only through setScreens(). The real start
    // is kept aside, since the recorder put in its place starts no combat and the second half of
    // the test needs one.
    InstructionSystem::Screens screens = guide->screens();
    auto realStart = screens.startCombatTest;
    screens.startCombatTest = [&](int32_t type, int32_t count, int32_t x, int32_t y) {
        calls.push_back({type, count, x, y});
    };
    guide->setScreens(screens);
    const char* params[] = {"", "40101", "40101@2", "40101@2@600@610"};
    for (const char* param : params) {
        loadScripts(script(std::string(R"(<call function="start_combat_test" param=")") + param +
                           R"(" jump="time@1000"/>)"));
        // Each round starts a script of the same name, so what the last run left is cleared first.
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(tapsThrough(CCPoint(300, 300)), 0) << "held while the test is current";
    }
    // Stops the test here on a wrong count, since the lines below index the calls.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].type, 30001);
    EXPECT_EQ(calls[0].count, 1);
    EXPECT_EQ(calls[0].x, 0);
    EXPECT_EQ(calls[1].type, 40101);
    EXPECT_EQ(calls[2].count, 2);
    EXPECT_EQ(calls[3].x, 600);
    EXPECT_EQ(calls[3].y, 610);
    EXPECT_FALSE(overlay(Overlay::kPointer0)->isVisible());

    // The village's own: a second start and a close without a test leave the test alone.
    screens.startCombatTest = realStart;
    guide->setScreens(screens);
    // The parameter asks for two units. A second start that added its own would make four, so a
    // steady 2 shows it was ignored.
    for (int start = 0; start < 2; ++start) {
        loadScripts(script(R"(<call function="start_combat_test" param="40101@2@600@600"/>)"));
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(attackers(), 2) << start;
    }
    // The first close takes both units off and ends the battle; the second finds no test and must
    // change nothing.
    for (int close = 0; close < 2; ++close) {
        loadScripts(script(R"(<call function="close_combat_test"/>)"));
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(attackers(), 0) << close;
        EXPECT_FALSE(village->world().map().battle_active());
    }
}

TEST_F(VillageGuideActions, CenterSceneBringsItsTargetToTheMiddleAtOnceOrOverItsTime) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    const CCSize visible = director->getVisibleSize();
    const CCPoint middle(visible.width / 2, visible.height / 2);
    // Worked out anew at each call, because the same cell falls on another screen point once the
    // scene scrolls.
    auto towerPoint = [&] {
        const cc_engine::cc_point<int32_t> cell = unitOf(1)->position();
        return currentSceneView()->mapToWorld({cell.x, cell.y});
    };
    loadScripts(script(R"(<center_scene id="7" id_type="building_type"/>)" + std::string(kStay)) +
                R"(<script name="slow"><center_scene id="7" id_type="building_type" time="0.5"/>)" +
                std::string(kStay) + "</script>");
    guide->startScript("main", 1);
    // No frame has been stepped since the start: without a time, the scene is centred within
    // startScript() itself.
    EXPECT_NEAR(towerPoint().x, middle.x, 1);
    EXPECT_NEAR(towerPoint().y, middle.y, 1);

    // A shift of 40 and -30 is 50 points in a straight line, well over the 10 by which the timed
    // move must still be short right after its start.
    currentSceneView()->scrollBy(40, -30);
    guide->resetRunState();
    guide->startScript("slow", 1);
    EXPECT_GT(ccpDistance(towerPoint(), middle), 10) << "on its way";
    // 40 frames cover the 0.5 seconds if each lasts at least 12.5 ms; a shorter frame step would
    // need more of them.
    frames->step(40);
    EXPECT_NEAR(towerPoint().x, middle.x, 1);
    EXPECT_NEAR(towerPoint().y, middle.y, 1);
}

}  // namespace
