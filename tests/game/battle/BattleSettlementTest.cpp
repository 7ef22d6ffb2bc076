// The end of an attack and its settlement over a real connection: the way home waits for the
// server's settlement, a settlement that does not come is told and resynchronised, and a drop
// stops the fight where it stood.
#include "game/battle/BattleSettlement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/CombatScene.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/sim/cc_map.h"
#include "game/ui/CloudScene.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"
#include "tests/game/battle/RecordScreensFixture.h"
#include "tests/game/data/reconnectSession.h"
#include "tests/support/WaitUntil.h"
#include "tools/ccb_writer/LayoutText.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackOpponent.h"

namespace {

// The data-error notice, with its one button.
const char kOutOfStepNotice[] = R"(
node ModuleNoticeLayer {
  size contentSize 100 100 1
  node CCLabelTTF root mTitle { }
  node CCLabelTTF root mContext { }
  node CCControlButton {
    size preferedSize 10 10 0
    controlCallback ccControl "onModule" 1 32
  }
}
)";

constexpr uint32_t kSettledStorage = 300;
constexpr uint32_t kGoldBefore = 1000;
// More frame time than a wait for an answer lasts.
constexpr float kLongerThanTheWait = AnswerWatch::kTimeoutSeconds + 2.0f;

CCScene* settledVillage() {
    return CCScene::create();
}

// The settlement of an attack: prestige and change 0, no hero, the storages' amounts.
Bytes settlement(const std::vector<std::pair<uint32_t, uint32_t>>& amounts) {
    NetWriter w("NET_SIS_combat_settle_accounts_end",
                static_cast<uint32_t>(134 + 8 * amounts.size()));
    w.u32At(130, static_cast<uint32_t>(amounts.size()));
    size_t at = 134;
    for (const auto& [id, amount] : amounts) {
        w.u32At(at, id);
        w.u32At(at + 4, amount);
        at += 8;
    }
    return w.bytes();
}

class SettlementTest : public RecordScreensTest {
protected:
    SettlementTest() {
        sandbox.bundle().write("data/layout/interface/currency.ccbi",
                               ccbwriter::compileLayoutText(kOutOfStepNotice));
    }
    void SetUp() override {
        RecordScreensTest::SetUp();
        VillageScene::setMaker(&settledVillage);
        giveGoldAndCamps(kGoldBefore, 0);
    }
    void TearDown() override {
        server.pauseReading(false);
        RecordScreensTest::TearDown();
        VillageScene::setMaker(nullptr);
    }

    // A battle whose defenders fell; its clock run to the end, the result shown.
    CombatView* endedBattle() {
        CombatView* view = enter(village());
        if (!view) return nullptr;
        view->startFight();
        killDefenders(view);
        EXPECT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 5.0f));
        return view;
    }
    static void killDefenders(CombatView* view) {
        for (const auto& [id, unit] : view->world().map().units())
            if (unit->team() == 2) unit->set_hp(0);
    }
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) frames->stepBy(0.5f);
    }
    static uint32_t goldHeld() { return static_cast<uint32_t>(ResourceMgr::instance()->gold()); }
    CloudScene* clouds() const { return dynamic_cast<CloudScene*>(director->getRunningScene()); }
    ModuleNoticeLayer* outOfStepNotice(CCNode* under) const {
        return dynamic_cast<ModuleNoticeLayer*>(findPopup("ModuleNoticeLayer", under));
    }
};

// The end goes out as it always did; the clouds of the way home stay closed until the
// settlement came, which puts the server's amounts into the storages.
TEST_F(SettlementTest, TheWayHomeWaitsForTheSettlementWhichFillsTheStorages) {
    CombatView* view = endedBattle();
    ASSERT_NE(view, nullptr);
    const std::vector<Bytes> ends = sent("NET_SIC_return_local_map", 1);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(ends[0].size(), 28u);
    EXPECT_EQ(i32(ends[0], 8), view->world().map().tick());
    EXPECT_EQ(static_cast<uint32_t>(i32(ends[0], 24)), view->world().checksum());
    ASSERT_NE(view->settlement(), nullptr);
    EXPECT_FALSE(view->settlement()->over());

    view->resultLayer()->onReturn(nullptr, 0);
    runFor(10.0f);
    ASSERT_NE(clouds(), nullptr);
    EXPECT_EQ(clouds()->getIncomingScene(), nullptr) << "the clouds wait for the settlement";
    EXPECT_EQ(goldHeld(), kGoldBefore);

    deliver({settlement({{kSettledStorage, 1234}})});
    ASSERT_TRUE(frames->stepUntil([this] { return !clouds() || clouds()->getIncomingScene(); }));
    EXPECT_EQ(goldHeld(), 1234u);
    EXPECT_FALSE(PlayerState::instance()->resyncPending());
    EXPECT_EQ(PlayerState::instance()->dataErrorShown, 0);
}

// A surrender against the loopback game world, whose own run finds it lost at 0 %: the prestige
// the result shows is the change the server settles and what its record of the battle says;
// the prestige left, held unsigned, is no less than 0 on either side.
TEST_F(SettlementTest, ASurrenderIsSettledAndRecordedWithThePrestigeItsResultShows) {
    LoopbackGameWorld world;
    ASSERT_TRUE(world.ok());
    LoopbackAttackRules rules;
    rules.runAttack = [](const LoopbackAttackVillage&, const LoopbackSummary& summary, int32_t) {
        LoopbackAttackOutcome outcome;
        outcome.endTick = summary.endTick;
        return outcome;
    };
    world.setAttackRules(rules);
    LoopbackOpponent opponent;
    opponent.prestige = 45;
    world.setOpponent(opponent);
    ASSERT_TRUE(reconnectSession(world.port()));
    ASSERT_EQ(PlayerState::instance()->prestige(), 0u);
    OpponentDataRequest request;
    std::optional<OpponentData> loaded;
    request.searchPlayer([&loaded](const std::optional<OpponentData>& data) { loaded = data; }, {},
                         0);
    ASSERT_TRUE(frames->stepUntil([&] { return request.isReady(); }));
    ASSERT_TRUE(loaded);

    CombatView* view = enter(*loaded);
    ASSERT_NE(view, nullptr);
    view->startFight();
    runFor(1.0f);
    view->endBattle();
    ASSERT_NE(view->settlement(), nullptr);
    ASSERT_TRUE(frames->stepUntil([view] { return view->settlement()->over(); }));
    ASSERT_TRUE(view->settlement()->settled());
    // The loss at 0 % against 45: x = -16 x (0 - 45) / 200 - 20 = -16.4.
    const int32_t shown = std::stoi(view->resultLayer()->score()->getString());
    EXPECT_EQ(shown, -16);
    const PlayerRecord& account = PlayerState::instance()->record();
    EXPECT_EQ(account.i32At(PlayerRecord::kBattleResult), shown) << "the settled change";
    EXPECT_EQ(account.i32At(PlayerRecord::kScore), 0);
    EXPECT_EQ(world.prestige(), 0);

    view->resultLayer()->onSave(nullptr, 0);
    records->request(BattleRecordDownload::kAttackRecords);
    ASSERT_TRUE(frames->stepUntil([this] { return !records->attackRecords().empty(); }));
    EXPECT_EQ(records->attackRecords().back().prestige, shown);
}

// A server that stays silent, after the end or from the first heartbeat on: once the wait is
// over the player is told that the village must be synchronised, the notice's button does so,
// and the storages keep what they held (nothing the server did not grant).
TEST_F(SettlementTest, AnUnansweredSettlementIsToldAndResynchronised) {
    // A hero to deploy keeps the fight going until the defenders fall.
    armPlayer(1, {11});
    for (const bool pausedAfterFirstHeartbeat : {false, true}) {
        SCOPED_TRACE(pausedAfterFirstHeartbeat ? "the server stops reading" : "no answer");
        PlayerState::instance()->dataErrorShown = 0;
        PlayerState::instance()->clearResyncPending();
        CombatView* view = enter(village());
        ASSERT_NE(view, nullptr);
        const size_t beats = server.requestsNamed("NET_SIC_combat_hearbeat").size();
        view->startFight();
        frames->stepBy(kFightFrame);
        if (pausedAfterFirstHeartbeat) {
            ASSERT_EQ(sent("NET_SIC_combat_hearbeat", beats + 1).size(), beats + 1);
            server.pauseReading(true);
        }
        killDefenders(view);
        ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 5.0f));
        runFor(AnswerWatch::kTimeoutSeconds - 2.0f);
        EXPECT_FALSE(view->settlement()->over());
        EXPECT_EQ(outOfStepNotice(view), nullptr);

        runFor(4.0f);
        EXPECT_TRUE(view->settlement()->lost());
        EXPECT_TRUE(PlayerState::instance()->resyncPending());
        EXPECT_EQ(goldHeld(), kGoldBefore);
        EXPECT_FALSE(view->connectionNoticeShown());
        ModuleNoticeLayer* notice = outOfStepNotice(view);
        ASSERT_NE(notice, nullptr) << "the player is told";
        const int before = synchronisations->count();
        notice->onModule(nullptr, 0);
        EXPECT_EQ(synchronisations->count(), before + 1);
        EXPECT_EQ(synchronisations->lastMode(), 2);
        server.pauseReading(false);
    }
}

// Clouds already closed over the result when the wait ends: they go on to the village, which
// is told and resynchronises (the mark and the request stay for it).
TEST_F(SettlementTest, ASettlementLostBehindTheCloudsReachesTheVillage) {
    CombatView* view = endedBattle();
    ASSERT_NE(view, nullptr);
    view->resultLayer()->onReturn(nullptr, 0);
    runFor(kLongerThanTheWait);
    EXPECT_TRUE(!clouds() || clouds()->getIncomingScene()) << "the clouds went on";
    EXPECT_TRUE(PlayerState::instance()->resyncPending());
    EXPECT_EQ(PlayerState::instance()->dataErrorShown, 1);
    EXPECT_EQ(goldHeld(), kGoldBefore);
}

// A drop at any point of the fight: the lost-connection notice opens at once and the fight
// stands still behind it: no tick, no landing, no end, no result. A drop after the end ends
// the wait for its settlement, which the new login the notice leads to brings instead.
TEST_F(SettlementTest, ADropStopsTheFightBehindTheNotice) {
    enum Point { kMidFight, kBeforeTheEnd, kAfterTheEnd };
    armPlayer(1, {11});
    for (const Point point : {kMidFight, kBeforeTheEnd, kAfterTheEnd}) {
        SCOPED_TRACE(point);
        if (!SimpleNetSession::instance()->client().isConnected()) {
            SimpleNetSession::instance()->close();
            connect();
        }
        ASSERT_TRUE(SimpleNetSession::instance()->client().isConnected());
        PlayerState::instance()->clearResyncPending();
        CombatView* view = enter(village());
        ASSERT_NE(view, nullptr);
        view->startFight();
        if (point == kMidFight) runFor(1.0f);
        if (point != kMidFight) killDefenders(view);
        if (point == kBeforeTheEnd)
            ASSERT_TRUE(runUntilPhase(view, CombatView::kFinished, kFightFrame, 1.0f));
        if (point == kAfterTheEnd)
            ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 5.0f));
        const size_t endsBefore = server.requestsNamed("NET_SIC_return_local_map").size();
        const int phase = view->phase();

        server.dropClient();
        ASSERT_TRUE(frames->stepUntil([&] { return view->connectionNoticeShown(); }));
        const int32_t tick = view->world().map().tick();
        view->selectedEntry = 0;
        tapCell(view, {-2, -2});
        runFor(5.0f);
        EXPECT_EQ(view->phase(), phase);
        EXPECT_EQ(view->world().map().tick(), tick) << "the fight stands still";
        EXPECT_EQ(view->army()[0].count, 1) << "nothing lands";
        EXPECT_EQ(server.requestsNamed("NET_SIC_return_local_map").size(), endsBefore);
        EXPECT_EQ(view->resultLayer() != nullptr, point == kAfterTheEnd);
        EXPECT_EQ(outOfStepNotice(view), nullptr) << "the lost-connection notice alone";
        if (point == kAfterTheEnd) {
            EXPECT_TRUE(view->settlement()->lost());
            EXPECT_TRUE(PlayerState::instance()->resyncPending());
        }
        EXPECT_EQ(goldHeld(), kGoldBefore);
    }
}

}  // namespace
