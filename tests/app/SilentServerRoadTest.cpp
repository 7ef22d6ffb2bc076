// The sample village against a game server that takes every request and neither answers nor
// acts on any: for each request the player waits on, the player is told at the time-out, and
// once the server listens again the HUD's counters are the server's account, which never took
// the fee: no fee stays taken for an answer that never came.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/TouchesMonitor.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/SampleRoadAttack.h"
#include "tools/loopback/LoopbackGameTables.h"

namespace silent_server {

using namespace sample_road;

constexpr int kSettle = 30;

// The sample player with diamonds enough for every paid request.
LoopbackPlayerFile wealthyPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    player.diamonds = 1000;
    return player;
}

// The lost-connection notice open under the running scene.
CommonMsgboxEx* lostConnectionBox(CCNode* node) {
    if (auto* box = dynamic_cast<CommonMsgboxEx*>(node))
        if (box->getTag() == TouchesMonitor::kIdleBoxTag) return box;
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (CommonMsgboxEx* box = lostConnectionBox(static_cast<CCNode*>(child))) return box;
    return nullptr;
}

class SilentServerRoad : public SampleRoadAttack {
protected:
    SilentServerRoad() : SampleRoadAttack(wealthyPlayer()) {
        world.setTableRules(loopbackGameTableRules());
    }
    void SetUp() override {
        SampleRoadAttack::SetUp();
        GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this,
                                            &SilentServerRoad::onNotice);
    }
    void TearDown() override {
        GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this,
                                              &SilentServerRoad::onNotice);
        silence(false);
        SampleRoadAttack::TearDown();
    }
    void onNotice(const GameEvent& event) {
        notices.push_back(static_cast<const NoticeTextEvent&>(event).key);
    }

    void silence(bool on) { world.server().ignoreRequests(on); }
    CommonMsgboxEx* lostConnectionShown() const {
        CCScene* scene = director->getRunningScene();
        return scene ? lostConnectionBox(scene) : nullptr;
    }
    // The village entered afresh after a new login or a resynchronisation (a scene other than
    // the one left), its HUD rolled to the account it was given.
    void settleInANewVillage(CCScene* left) {
        ASSERT_TRUE(frames->stepUntil(
            [this, left] { return showing<GameScene>() && director->getRunningScene() != left; }));
        ASSERT_TRUE(frames->stepUntil([] { return hud() != nullptr; }));
        frames->step(kSettle);
    }
    void expectHudIsServer(const std::string& when) {
        frames->stepUntil([this] { return hudCounters() == serverCounters(world); });
        EXPECT_EQ(hudCounters(), serverCounters(world)) << when;
    }

    std::vector<std::string> notices;
};

// One request the player waits on: how the test makes it, and what tells the player that it
// went unanswered (the request's own notice, or else the lost-connection box).
struct Row {
    const char* what;
    const char* answer;  // the message that would end the wait
    std::function<void()> ask;
    const char* ownNotice;  // null: the lost-connection box
};

TEST_F(SilentServerRoad, EveryRequestLeftUnansweredIsToldAndTheAccountIsTheServers) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage(false));
    frames->step(kSettle);
    const std::vector<Row> rows = {
        {"chest opening", "NET_SIS_open_treasure",
         [] {
             TreasureManager* chests = TreasureManager::instance();
             chests->open(chests->addChest(0));
         },
         nullptr},
        {"hero lottery's draw", LotteryStore::kTakeOutAnswer,
         [] { LotteryStore::instance()->sendTakeOut(true, 200); }, nullptr},
        {"resource lottery's diamond draw", LotteryStore::kResourceTakeOutAnswer,
         [] { LotteryStore::instance()->sendResourceTakeOut(ResourceMgr::kDiamonds, 120); },
         nullptr},
        {"dice", LotteryStore::kDrawAnswer, [] { LotteryStore::instance()->sendDraw(); }, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        expectHudIsServer(std::string("before ") + row.what);
        const Counters before = hudCounters();
        notices.clear();
        CCScene* village = director->getRunningScene();
        silence(true);
        row.ask();
        frames->step();
        ASSERT_TRUE(PlayerState::instance()->awaiting(row.answer)) << "the request waits";
        frames->stepBy(AnswerWatch::kTimeoutSeconds - 2);
        EXPECT_EQ(lostConnectionShown(), nullptr) << "nothing is said before the time is up";
        EXPECT_TRUE(notices.empty());
        frames->stepBy(1);
        frames->stepBy(1);
        frames->step(kSettle);
        if (row.ownNotice) {
            EXPECT_EQ(notices, std::vector<std::string>{row.ownNotice});
        } else {
            ASSERT_NE(lostConnectionShown(), nullptr) << "the player is told";
        }
        silence(false);
        if (CommonMsgboxEx* box = lostConnectionShown()) {
            TouchInjector touches(glView);
            touches.tap(
                1, controlFinder::centreOf(controlFinder::controlCalling(box, box, "onClickedOK")));
            frames->step();
        }
        ASSERT_NO_FATAL_FAILURE(settleInANewVillage(village));
        expectHudIsServer(std::string("after ") + row.what);
        EXPECT_EQ(hudCounters(), before) << "nothing was taken for " << row.what;
    }
}

}  // namespace silent_server
