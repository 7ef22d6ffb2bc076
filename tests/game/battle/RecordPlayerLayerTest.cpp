#include "game/battle/RecordPlayerLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/extension/CCControl.h"
#include "game/battle/ReplayView.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/ui/CloudScene.h"
#include "tests/game/battle/ReplayFixture.h"

namespace {

using RecordPlayer = ReplayTest;

std::string text(CCLabelProtocol* label) {
    return label->getString();
}

// Each press adds one to the time scale and wraps past 4; the label shows the whole part.
TEST_F(RecordPlayer, TheSpeedCyclesFromOneToFour) {
    ReplayView* view = play(replayOf(village(), 100));
    ASSERT_NE(view, nullptr);
    RecordPlayerLayer* controls = view->controls();
    ASSERT_NE(controls, nullptr);
    CCScheduler* scheduler = director->getScheduler();
    struct Case {
        float before, after;
        const char* label;
    };
    const Case cases[] = {
        {1.0f, 2.0f, "X 2"}, {3.0f, 4.0f, "X 4"}, {4.0f, 1.0f, "X 1"}, {2.5f, 3.5f, "X 3"}};
    for (const Case& c : cases) {
        scheduler->setTimeScale(c.before);
        controls->onClickedAddRate(nullptr, CCControlEventTouchUpInside);
        EXPECT_FLOAT_EQ(scheduler->getTimeScale(), c.after) << c.before;
        EXPECT_EQ(text(controls->rateLabel()), c.label) << c.before;
    }
    // The speed drives the replay's steps: one 30 ms frame at 4 runs four.
    scheduler->setTimeScale(4.0f);
    frames->stepBy(0.03f);
    EXPECT_EQ(view->tick(), 4);
}

// The way home leaves at normal speed through the clouds; any other exit resets the speed too.
TEST_F(RecordPlayer, LeavingTheReplayResetsTheSpeed) {
    CCScheduler* scheduler = director->getScheduler();
    ReplayView* view = play(replayOf(village(), 100));
    ASSERT_NE(view, nullptr);
    scheduler->setTimeScale(3.0f);
    view->controls()->onClickedReturn(nullptr, CCControlEventTouchUpInside);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f);
    frames->step();
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);

    view = play(replayOf(village(), 100));
    ASSERT_NE(view, nullptr);
    scheduler->setTimeScale(2.0f);
    leaveReplay();
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f);
}

// The strip follows the replay: the play stage while it runs, the end stage, the stars and the
// percent once buildings fell; play again acts only after the end and brings all back to 0.
TEST_F(RecordPlayer, TheStripFollowsTheReplayAndPlaysItAgainAfterTheEnd) {
    ReplayView* view = play(replayOf(village(), 3));
    ASSERT_NE(view, nullptr);
    RecordPlayerLayer* controls = view->controls();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->button()->isVisible());
    frames->stepBy(0.03f);
    EXPECT_TRUE(controls->playStage()->isVisible());
    EXPECT_FALSE(controls->endStage()->isVisible());
    EXPECT_EQ(text(controls->percentLabel()), "0%");

    controls->onClickPlayBtn(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(view->tick(), 1);  // still running: ignored

    // The lobby and every other counted building but one fall.
    const int32_t total = view->score().buildingsTotal;
    int32_t felled = 0;
    for (const auto& [unitId, record] : view->buildingRecords()) {
        cc_engine::cc_unit* unit = view->world().map().find_unit(unitId);
        if (record.kind == 1 ||
            (unit && unit->team() == 2 && unit->info().type != 3 && felled + 2 < total)) {
            unit->set_hp(0);
            ++felled;
        }
    }
    frames->stepBy(0.1f);
    ASSERT_TRUE(view->ended());
    frames->stepBy(0);  // the strip shows what the last frame left
    EXPECT_FALSE(controls->playStage()->isVisible());
    EXPECT_TRUE(controls->endStage()->isVisible());
    EXPECT_EQ(text(controls->percentLabel()), std::to_string(felled * 100 / total) + "%");
    EXPECT_EQ(view->score().stars, 2);
    EXPECT_TRUE(controls->star(1)->isVisible());
    EXPECT_FALSE(controls->star(2)->isVisible());

    controls->onClickPlayBtn(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(view->tick(), 0);
    frames->stepBy(0);
    EXPECT_TRUE(controls->playStage()->isVisible());
    EXPECT_EQ(text(controls->percentLabel()), "0%");
    EXPECT_FALSE(controls->star(0)->isVisible());
}

}  // namespace
