#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCActionInterval.h"
#include "engine/CCScene.h"
#include "engine/core/CCPointExtension.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/i_instruction_action.h"
#include "game/sim/cc_unit.h"
#include "game/ui/BubbleLayer.h"
#include "game/village/GameView.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"
#include "tests/game/guide/GuideTest.h"

namespace {

using Overlay = GuideOverlays::Index;

// A step that stays for good and holds nothing itself.
constexpr char kStay[] = R"(<call function="filter_move_event" param="1" jump="time@1000"/>)";

std::string script(const std::string& actions) {
    return R"(<script name="main">)" + actions + "</script>";
}

class GuideActions : public GuideTest {
protected:
    // Taps at the point, one frame apart from the last: how many reached the game.
    int tapsThrough(const CCPoint& point) {
        const int before = counter.began;
        touches->tap(1, point);
        frames->step();
        return counter.began - before;
    }
    int attackers() {
        int count = 0;
        for (const auto& [id, unit] : village->world().map().units()) count += unit->team() == 1;
        return count;
    }
};

TEST_F(GuideActions, APassHoldsEveryTouchBeganUntilItsRuleHoldsThenTheStepMovesOn) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    loadScripts(script(R"(<call function="pass" jump="time@0.5"/>)" + std::string(kStay)));
    guide->startScript("main", 1);
    for (int tap = 0; tap < 3; ++tap) EXPECT_EQ(tapsThrough(CCPoint(100 + tap * 50, 300)), 0);
    frames->step(30);
    EXPECT_EQ(guide->chains()[0].step, 1);
    EXPECT_EQ(tapsThrough(CCPoint(100, 300)), 1);
}

TEST_F(GuideActions, AUIMaskKeepsThePointerOnAMovingTargetAndLetsOnlyItsRectangleThrough) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    CCNode* target = addUINode("card", CCPoint(200, 300), CCSize(100, 60));
    loadScripts(script(R"(<ui_mask target="card" arrow_x="1" arrow_y="0.5" arrow_angle="90")"
                       R"( arrow_type="1" dark_layer="0" jump="time@1000"/>)"));
    guide->startScript("main", 1);
    CCNode* pointer = overlay(Overlay::kPointer1);
    EXPECT_TRUE(pointer->isVisible()) << "the arrow type picks the overlay";
    EXPECT_FALSE(overlay(Overlay::kPointer0)->isVisible());
    EXPECT_EQ(overlay(Overlay::kPointer0)->getRotation(), 90);
    EXPECT_TRUE(pointer->getPosition().equals(CCPoint(300, 330)));

    // A scrolling list moves the card: the pointer follows each frame.
    target->runAction(CCMoveBy::create(0.5f, CCPoint(-150, 0)));
    for (int frame = 0; frame < 40; ++frame) {
        frames->step();
        EXPECT_TRUE(pointer->getPosition().equals(
            CCPoint(target->getPositionX() + 100, target->getPositionY() + 30)))
            << frame;
    }
    EXPECT_EQ(tapsThrough(CCPoint(100, 320)), 1) << "on the card";
    EXPECT_EQ(tapsThrough(CCPoint(200, 320)), 0) << "where the card was";
    EXPECT_EQ(tapsThrough(CCPoint(100, 100)), 0);
}

TEST_F(GuideActions, AMaskOrAsideWithoutItsTargetLetsTouchesThrough) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    const std::string masks[] = {
        R"(<ui_mask target="gone" jump="time@1000"/>)",
        R"(<jzdl_mask target="3" jump="time@1000"/>)",
        R"(<unit_mask target="5" id_type="building_type" jump="time@1000"/>)",
    };
    for (const std::string& mask : masks) {
        loadScripts(script(mask));
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(tapsThrough(CCPoint(300, 300)), 1) << mask;
    }
    // An aside with an action text: without the big bubble's button every touch passes, with
    // it only touches on the button.
    AsideAction aside;
    aside.action = "go";
    EXPECT_FALSE(aside.filterTouch(CCPoint(300, 300)));
    addUINode("bubble_ok", CCPoint(500, 500), CCSize(40, 40));
    EXPECT_TRUE(aside.filterTouch(CCPoint(300, 300)));
    EXPECT_FALSE(aside.filterTouch(CCPoint(510, 510)));
    aside.action = "";
    EXPECT_FALSE(aside.filterTouch(CCPoint(300, 300)));
}

TEST_F(GuideActions, AUnitMaskPointsAtItsUnitAndPassesOnlyTouchesOnIt) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    loadScripts(script(R"(<unit_mask target="7" id_type="building_type" jump="time@1000"/>)"));
    guide->startScript("main", 1);
    auto* mask = dynamic_cast<UnitMask*>(guide->currentAction());
    ASSERT_NE(mask, nullptr);
    cc_engine::cc_unit* tower = unitOf(1);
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

TEST_F(GuideActions, TwoAsidesWithoutStopLeaveOnlyTheSecondTextInTheSmallBubble) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    loadScripts(script(R"(<aside text="first"/><aside text="second"/>)" + std::string(kStay)));
    guide->startScript("main", 1);
    auto* small = dynamic_cast<BubbleLayer*>(overlay(Overlay::kSmallBubble));
    EXPECT_STREQ(small->mMsgLabel->getString(), "second");
    EXPECT_TRUE(small->isVisible());
    EXPECT_EQ(guide->chains()[0].step, 2);
}

TEST_F(GuideActions, AnAnimCyclesItsFirstTimelineAtItsPointsUntilRemovedInAnyLetterCase) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    writeLayout("layout/common/dianji.ccbi", R"(sequence 0 tap 0.5
sequence 1 other 2.0
node CCNode { size contentSize 10 10 0 })");
    loadScripts(script(R"(<anim file="layout/common/dianji.ccbi" x0="10" y0="20" x1="30" y1="40")"
                       R"( x2="50" y2="60"/>)" +
                       std::string(kStay)) +
                R"(<script name="off"><anim file="LAYOUT/Common/DIANJI.ccbi" play="0"/>)" + kStay +
                "</script>");
    guide->startScript("main", 1);
    CCScene* scene = director->getRunningScene();
    const int tag = AnimAction::fileTag("layout/common/dianji.ccbi");
    EXPECT_EQ(tag, AnimAction::fileTag("LAYOUT/COMMON/DIANJI.CCBI"));
    CCNode* node = scene->getChildByTag(tag);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getZOrder(), AnimAction::kAnimZ);
    const CCPoint places[] = {CCPoint(10, 20), CCPoint(30, 40), CCPoint(50, 60)};
    // Halfway through each pass of the half-second timeline.
    frames->step(15);
    for (int pass = 0; pass < 4; ++pass) {
        EXPECT_TRUE(node->getPosition().equals(places[pass % 3]))
            << pass << ": " << node->getPositionX() << ", " << node->getPositionY();
        frames->step(30);
    }
    guide->startScript("off", 1);
    EXPECT_EQ(guide->chains().size(), 2u);
    EXPECT_EQ(scene->getChildByTag(tag), nullptr);
}

TEST_F(GuideActions, TheCombatTestCallTakesItsParameterAndNeverStartsOrClosesTwice) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    // The parameter's pieces, each defaulted when absent.
    struct Call {
        int32_t type, count, x, y;
    };
    std::vector<Call> calls;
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
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(tapsThrough(CCPoint(300, 300)), 0) << "held while the test is current";
    }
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
    for (int start = 0; start < 2; ++start) {
        loadScripts(script(R"(<call function="start_combat_test" param="40101@2@600@600"/>)"));
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(attackers(), 2) << start;
    }
    for (int close = 0; close < 2; ++close) {
        loadScripts(script(R"(<call function="close_combat_test"/>)"));
        guide->resetRunState();
        guide->startScript("main", 1);
        EXPECT_EQ(attackers(), 0) << close;
        EXPECT_FALSE(village->world().map().battle_active());
    }
}

TEST_F(GuideActions, CenterSceneBringsItsTargetToTheMiddleAtOnceOrOverItsTime) {
    enterVillage({at(1, kTowerKind, 1, 20, 20)});
    const CCSize visible = director->getVisibleSize();
    const CCPoint middle(visible.width / 2, visible.height / 2);
    auto towerPoint = [&] {
        const cc_engine::cc_point<int32_t> cell = unitOf(1)->position();
        return currentSceneView()->mapToWorld({cell.x, cell.y});
    };
    loadScripts(script(R"(<center_scene id="7" id_type="building_type"/>)" + std::string(kStay)) +
                R"(<script name="slow"><center_scene id="7" id_type="building_type" time="0.5"/>)" +
                std::string(kStay) + "</script>");
    guide->startScript("main", 1);
    EXPECT_NEAR(towerPoint().x, middle.x, 1);
    EXPECT_NEAR(towerPoint().y, middle.y, 1);

    currentSceneView()->scrollBy(40, -30);
    guide->resetRunState();
    guide->startScript("slow", 1);
    EXPECT_GT(ccpDistance(towerPoint(), middle), 10) << "on its way";
    frames->step(40);
    EXPECT_NEAR(towerPoint().x, middle.x, 1);
    EXPECT_NEAR(towerPoint().y, middle.y, 1);
}

}  // namespace
