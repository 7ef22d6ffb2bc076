// The sample village against a game server that takes every request and neither answers nor
// acts on any: for each request the player waits on, the player is told at the time-out (at
// once when a message of the answer's name comes that does not fit it), and once the server
// listens again the HUD's counters are the server's account, which never took the fee: no fee
// stays taken for an answer that never came.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleSearchLayer.h"
#include "game/data/AchievementManager.h"
#include "game/data/AchievementRecord.h"
#include "game/data/GiftCodeRequest.h"
#include "game/data/InstanceManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreRequests.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureManager.h"
#include "game/data/VisitStore.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/SampleRoadAttack.h"
#include "tools/loopback/LoopbackGameTables.h"

namespace silent_server {

using namespace sample_road;

constexpr int kSettle = 30;
constexpr int32_t kDayShield = 50001;  // the store's one-day peace shield

// The sample player with diamonds enough for every paid request.
LoopbackPlayerFile wealthyPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    player.diamonds = 1000;
    return player;
}

class SilentServerRoad;

// How the player learns that a request went unanswered: the lost-connection box, whose OK
// leads to a new login; the request's own notice, after which the village resynchronises; or
// the fight's out-of-step notice, whose button resynchronises.
enum class Told { LostConnection, OwnNotice, OutOfStep };

// One request the player waits on: how the test makes it, and how the player is told.
struct Row {
    const char* name;    // the test's name
    const char* answer;  // the message that would end the wait
    std::function<void(SilentServerRoad&)> ask;
    Told told = Told::LostConnection;
    const char* notice = nullptr;                              // the own notice's text key
    std::function<void(SilentServerRoad&)> prepare = nullptr;  // before the server goes silent
    // What the silent server sends in place of the answer, a message of its name that does not
    // fit; the player is then told at once. None: the wait runs to its time-out.
    std::function<void(SilentServerRoad&)> unfitAnswer = nullptr;
};

class SilentServerRoad : public sample_road::SampleRoadAttack,
                         public testing::WithParamInterface<Row> {
public:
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
    // Sends a message to the client as the server would.
    void serverSends(const NetWriter& message) {
        ASSERT_TRUE(world.server().sendFrame({message.bytes()}));
    }
    ModuleNoticeLayer* outOfStepShown() const {
        CCScene* scene = director->getRunningScene();
        return scene ? findInTree<ModuleNoticeLayer>(scene) : nullptr;
    }
    void tap(CCNode* owner, const char* selector) {
        TouchInjector(glView).tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(owner, owner, selector)));
        frames->step();
    }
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
    BattleSearchLayer* hub() const { return findInTree<BattleSearchLayer>(getUIRoot()); }
    void openHub() {
        tap(hud(), "mOnClickedBattle");
        ASSERT_TRUE(frames->stepUntil([this] { return hub() != nullptr; }));
        frames->step(kQuietFrames);
    }
    void giveUp() { surrender(fight); }
    void attack() {
        fight = searchAndAttack();
        ASSERT_NE(fight, nullptr);
        // The preparation runs out in frames of the fight's length, as the fight catches up.
        for (int i = 0; i < kFightFrames && fight->phase() != CombatView::kFighting; ++i)
            frames->stepBy(kFightFrameSeconds);
        ASSERT_EQ(fight->phase(), CombatView::kFighting);
    }
    void expectHudIsServer(const std::string& when) {
        frames->stepUntil([this] { return hudCounters() == serverCounters(world); });
        EXPECT_EQ(hudCounters(), serverCounters(world)) << when;
    }

    // The first achievement whose step is still to be claimed.
    static int32_t unfinishedAchievement() {
        std::vector<int32_t> ids;
        AchievementManager::instance()->openIds(ids);
        for (int32_t id : ids)
            if (!AchievementManager::instance()->find(id)->finished()) return id;
        ADD_FAILURE() << "the sample player has no achievement left to claim";
        return -1;
    }

    std::vector<std::string> notices;
    GiftCodeRequest giftCode{[](int32_t, const GiftCodeRequest::Keys&) {}};
    CombatView* fight = nullptr;
};

const Row kRows[] = {
    {"ChestOpening", "NET_SIS_open_treasure",
     [](SilentServerRoad&) {
         TreasureManager* chests = TreasureManager::instance();
         chests->open(chests->addChest(0));
     }},
    {"HeroLotteryDraw", LotteryStore::kTakeOutAnswer,
     [](SilentServerRoad&) { LotteryStore::instance()->sendTakeOut(true, 200); }},
    {"ResourceLotteryDiamondDraw", LotteryStore::kResourceTakeOutAnswer,
     [](SilentServerRoad&) {
         LotteryStore::instance()->sendResourceTakeOut(ResourceMgr::kDiamonds, 120);
     }},
    {"Dice", LotteryStore::kDrawAnswer,
     [](SilentServerRoad&) { LotteryStore::instance()->sendDraw(); }},
    {"Visit", "NET_SIS_visit_other_player",
     [](SilentServerRoad&) { VisitStore::instance()->requestVisit(kNeighbour); }},
    {"GroupAwardClaim", "NET_SIS_set_inst_group_award_id",
     [](SilentServerRoad&) { InstanceManager::instance()->requestGroupAward(1); }},
    {"PeaceShield", "NET_SIS_syn_diamond",
     [](SilentServerRoad&) { StoreRequests::buyShield(kDayShield); }},
    {"GiftCode", "NET_SIS_get_serial_reward",
     [](SilentServerRoad& road) { road.giftCode.send("SAMPLE"); }, Told::OwnNotice,
     "input_error_get_gift_bag"},
    {"PlayerSearchWithItsFee", "NET_SIS_get_enemy_data",
     [](SilentServerRoad& road) { road.tap(road.hub(), "onClickedSearch"); }, Told::LostConnection,
     nullptr, [](SilentServerRoad& road) { road.openHub(); }},
    {"SettlementOfASurrender", "NET_SIS_combat_settle_accounts_end",
     [](SilentServerRoad& road) { road.giveUp(); }, Told::OutOfStep, nullptr,
     [](SilentServerRoad& road) { road.attack(); }},
    {"AchievementClaim", AchievementManager::kChangeAnswer,
     [](SilentServerRoad& road) {
         ASSERT_TRUE(AchievementManager::instance()->claim(road.unfinishedAchievement()));
     }},
    // A draw's result whose count names three items in a body that holds none.
    {"HeroLotteryDrawAnsweredShort", LotteryStore::kTakeOutAnswer,
     [](SilentServerRoad&) { LotteryStore::instance()->sendTakeOut(true, 200); },
     Told::LostConnection, nullptr, nullptr,
     [](SilentServerRoad& road) {
         NetWriter result(LotteryStore::kTakeOutAnswer, 12);
         result.i32At(8, 3);
         road.serverSends(result);
     }},
};

TEST_P(SilentServerRoad, ARequestLeftUnansweredIsToldAndTheAccountIsTheServers) {
    const Row& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(playToTheVillage(false));
    frames->step(kSettle);
    expectHudIsServer("before the request");
    if (row.prepare) ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
    const Counters before = serverCounters(world);
    notices.clear();
    silence(true);
    row.ask(*this);
    frames->step();
    ASSERT_TRUE(PlayerState::instance()->awaiting(row.answer)) << "the request waits";
    if (row.unfitAnswer) {
        ASSERT_NO_FATAL_FAILURE(row.unfitAnswer(*this));
        frames->step(kSettle);
        EXPECT_FALSE(PlayerState::instance()->awaiting(row.answer))
            << "an answer that does not fit ends the wait at once";
    } else {
        frames->stepBy(AnswerWatch::kTimeoutSeconds - 2);
        EXPECT_EQ(lostConnectionShown(), nullptr) << "nothing is said before the time is up";
        EXPECT_EQ(outOfStepShown(), nullptr);
        EXPECT_TRUE(notices.empty());
        frames->stepBy(1);
        frames->stepBy(1);
        frames->step(kSettle);
    }
    switch (row.told) {
        case Told::OwnNotice:
            // Told by its text (some notices carry it already read from the string table).
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(notices[0] == row.notice ||
                        notices[0] == StringTable::shared().get(row.notice))
                << notices[0];
            break;
        case Told::LostConnection:
            // The screen that waited (the clouds of a search, say) may first give way to the
            // village, which shows the notice.
            frames->stepUntil([this] { return lostConnectionShown() != nullptr; });
            ASSERT_NE(lostConnectionShown(), nullptr) << "the player is told";
            break;
        case Told::OutOfStep: ASSERT_NE(outOfStepShown(), nullptr) << "the player is told"; break;
    }
    CCScene* told = director->getRunningScene();
    silence(false);
    if (CommonMsgboxEx* box = lostConnectionShown())
        tap(box, "onClickedOK");
    else if (ModuleNoticeLayer* notice = outOfStepShown())
        tap(notice, "onModule");
    ASSERT_NO_FATAL_FAILURE(settleInANewVillage(told));
    expectHudIsServer("after the request");
    EXPECT_EQ(hudCounters(), before) << "nothing was taken for a request never answered";
}

INSTANTIATE_TEST_SUITE_P(Requests, SilentServerRoad, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace silent_server
