#include "game/ui/TouchesMonitor.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/InstructionSystem.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/openPopup.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/ui/GuideOverUIRoot.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/TouchProbe.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// A UI root on screen with the monitor of the game, connected to the loopback game server over
// TCP, and a button-like probe (priority 1) over the whole window beneath the monitor. The
// village's own switching of the watch is tested with the village.
class IdleWatch : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/interface/tyjm_xg.ccbi", msgbox_layouts::kCommonMsgboxEx);
        // The session is up, as after a login: the notice closes it.
        ASSERT_TRUE(server.ok());
        connectGameSession(server.port());
        if (HasFatalFailure()) return;
        // The guide has a script that runs until it is stopped.
        monitor.emplace();
        guide.emplace();
        answerGuideFromUIRoot(*guide);
        guide_scripts::load(*guide, guide_scripts::staying("stay"));
        director->replaceScene(UIRootScene::create());
        frames->step();
        ASSERT_NE(getUIRoot(), nullptr);
        button = TouchProbe::create(1, kWidth, kHeight);
        button->ignoreAnchorPointForPosition(true);
        getUIRoot()->addChild(button);
    }
    void TearDown() override {
        SimpleNetSession::instance()->close();
        guide.reset();
        monitor.reset();
        UITest::TearDown();
    }

    std::vector<CommonMsgboxEx*> idleBoxes() const { return nodesOf<CommonMsgboxEx>(getUIRoot()); }
    // What the village view does when it leaves and enters again.
    void reenter() {
        monitor->watching = false;
        monitor->idleNoticeShown = false;
        monitor->idleSeconds = 0;
        monitor->watching = true;
    }

    LoopbackGameServer server;
    std::optional<InstructionSystem> guide;
    TouchProbe* button = nullptr;
    std::optional<TouchesMonitor> monitor;
};

TEST_F(IdleWatch, NeverANoticeWhileNotWatching) {
    monitor->watching = false;  // as while the village is away
    frames->stepBy(1000);
    frames->step();
    EXPECT_TRUE(idleBoxes().empty());
    EXPECT_TRUE(SimpleNetSession::instance()->isConnected());
}

TEST_F(IdleWatch, ThreeIdleMinutesShowTheNoticeOnceAndCloseTheConnection) {
    reenter();  // the count starts now
    guide->startScript("stay", 1);
    ASSERT_EQ(guide->state(), InstructionSystem::kRunning);
    frames->stepBy(179);
    frames->stepBy(1);  // 180.0 s exactly: not yet
    EXPECT_TRUE(idleBoxes().empty());
    EXPECT_TRUE(SimpleNetSession::instance()->isConnected());

    frames->step();
    const auto boxes = idleBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getTag(), TouchesMonitor::kIdleBoxTag);
    // No string table is loaded: the box still speaks, in the game's language (Chinese here).
    EXPECT_STREQ(boxes[0]->titleLabel()->getString(), "提示");
    EXPECT_STREQ(boxes[0]->textLabel()->getString(), "您已长时间未操作，请重新登录。");
    // The guide was stopped: idle, its chain kept for the next start.
    EXPECT_EQ(guide->state(), InstructionSystem::kIdle);
    EXPECT_FALSE(guide->enabled());
    EXPECT_EQ(guide->chains().size(), 1u);
    EXPECT_TRUE(monitor->idleNoticeShown);
    EXPECT_EQ(server.waitForClientEnd(5000), LoopbackGameServer::ClientEnd::Closed);
    frames->step();
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected());

    frames->stepBy(600);
    EXPECT_EQ(idleBoxes().size(), 1u) << "one notice until the view enters again";
    reenter();
    frames->stepBy(180.5f);
    EXPECT_EQ(idleBoxes().size(), 2u);
}

TEST_F(IdleWatch, ATouchRestartsTheCountAndStillReachesTheButtonBeneath) {
    monitor->watching = true;
    frames->stepBy(179);
    for (int i = 0; i < 3; ++i) touches->tap(0, centre());
    EXPECT_EQ(button->claimed, 3);
    EXPECT_FLOAT_EQ(monitor->idleSeconds, 0);
    frames->stepBy(179);
    frames->stepBy(1);
    EXPECT_TRUE(idleBoxes().empty());
    frames->step();
    EXPECT_EQ(idleBoxes().size(), 1u);
}

}  // namespace
