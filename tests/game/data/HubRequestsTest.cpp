#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/AwaitedAnswers.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/BattleRecordSummary.h"
#include "game/data/ContestDataEvent.h"
#include "game/data/HeroAssignments.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/support/WaitUntil.h"

namespace {

// What the screens hear of these requests: the answers lost and the contest lists posted.
class HeardOfRequests {
public:
    HeardOfRequests() {
        GameEventBus::instance()->subscribe(AnswerLostEvent::kId, this, &HeardOfRequests::onLost);
        GameEventBus::instance()->subscribe(ContestDataEvent::kId, this, &HeardOfRequests::onList);
    }
    ~HeardOfRequests() {
        GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, this, &HeardOfRequests::onLost);
        GameEventBus::instance()->unsubscribe(ContestDataEvent::kId, this,
                                              &HeardOfRequests::onList);
    }
    void onLost(const GameEvent& e) {
        lost.push_back(static_cast<const AnswerLostEvent&>(e).answer);
    }
    void onList(const GameEvent& e) {
        const ContestList& list = static_cast<const ContestDataEvent&>(e).list;
        lists.push_back(list.entries.empty() ? "" : list.entries[0].name);
        entries = list.entries.size();
    }
    std::vector<uint32_t> lost;
    std::vector<std::string> lists;  // the first opponent's name of each list
    size_t entries = 0;
};

// The battle hub's, the award boxes', the hero choice's and the record list's requests over a
// game server that takes every request and answers none: hero 101 is held and free, and each
// battle-record list holds one summary.
class HubRequests : public HeroVillage {
protected:
    void SetUp() override {
        HeroVillage::SetUp();
        ranks.emplace();
        records.emplace();
        heroes->addHeroWith(101, 1, 4, false);
        records->request(BattleRecordDownload::kDefenceRecords);
        records->request(BattleRecordDownload::kAttackRecords);
        ASSERT_TRUE(arrived("NET_SIC_get_attack_process", 1));
        deliver({summaries("NET_SIS_combat_process"), summaries("NET_SIS_get_attack_process")});
        ASSERT_EQ(records->defenceRecords().size(), 1u);
        ASSERT_EQ(records->attackRecords().size(), 1u);
    }
    void TearDown() override {
        records.reset();
        ranks.reset();
        HeroVillage::TearDown();
    }

    // A list answer with one summary.
    static Bytes summaries(const char* name) {
        NetWriter answer(name, 12 + BattleRecordSummary::kBytes);
        answer.i32At(8, 1);
        answer.u32At(12 + 64, tagDWORDTime(2013, 5, 4, 8, 0, 0).value());
        return answer.bytes();
    }

    size_t sentNamed(const char* name) const { return server.requestsNamed(name).size(); }
    bool arrived(const char* name, size_t count) const {
        return waitUntil([&] { return sentNamed(name) >= count; });
    }
    bool connected() const { return SimpleNetSession::instance()->client().isConnected(); }

    std::optional<RankStore> ranks;
    std::optional<BattleRecordDownload> records;
    HeardOfRequests heard;
};

// Each request of these screens that the player waits on: a second one while the first waits
// sends nothing, and at AnswerWatch::kTimeoutSeconds of silence the player is told with the lost
// connection (none of them has a failure notice of its own) and AnswerLostEvent of its answer ends
// what the screen shows. The requests the server answers with no message of their own wait for
// nothing, so their silence closes nothing.
TEST_F(HubRequests, AWaitLeftUnansweredIsToldAsTheLostConnectionAndAnAnswerlessRequestWaitsNot) {
    struct Case {
        const char* what;
        const char* request;
        std::function<bool()> send;
        const char* answer;  // null: the request waits for none
    };
    const Case cases[] = {
        {"contest list", "NET_SIC_get_contest_data",
         [this] { return instances->requestContestData(); }, "NET_SIS_get_contest_data"},
        {"change of contest opponents", "NET_SIC_contest_refresh",
         [this] { return instances->changeContestOpponents(); }, "NET_SIS_get_contest_data"},
        {"group award claim", "NET_SIC_get_instance_group_award",
         [this] { return instances->requestGroupAward(1); }, "NET_SIS_set_inst_group_award_id"},
        {"hunt reward claim", "NET_SIC_get_meat_hill_reward",
         [this] { return instances->requestMeatHillReward(); }, "NET_SIS_sys_meat_hill_reward_id"},
        {"defence replay's village", "NET_SIC_combat_process_build",
         [this] { return records->fetchReplay(0, false); }, "NET_SIS_combat_process_build"},
        {"attack replay's village", "NET_SIC_get_attack_process_build",
         [this] { return records->fetchReplay(0, true); }, "NET_SIS_get_attack_process_build"},
        {"hunt opening", "NET_SIC_open_meat_hill", [this] { return instances->buyMeatHill(false); },
         nullptr},
        {"contest prize claim", "NET_SIC_get_contest_reward",
         [] { return RankStore::claimContestReward(); }, nullptr},
        {"hero dispatch", "NET_SIC_hero_dispatch", [] { return HeroAssignments::dispatch(101); },
         nullptr},
        {"hero dispatch cancelled", "NET_SIC_hero_cancel_dispatch",
         [] { return HeroAssignments::cancelDispatch(101); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = sentNamed(c.request);
        ASSERT_TRUE(c.send());
        ASSERT_TRUE(arrived(c.request, before + 1));
        if (c.answer) {
            EXPECT_TRUE(state->awaiting(c.answer));
            EXPECT_FALSE(c.send()) << "asked once";
        }
        heard.lost.clear();
        frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
        ASSERT_TRUE(connected());
        frames->stepBy(1);
        EXPECT_EQ(connected(), c.answer == nullptr);
        if (!c.answer) continue;
        EXPECT_FALSE(state->awaiting(c.answer));
        EXPECT_EQ(heard.lost, std::vector<uint32_t>{hashName(c.answer)});
        connect();
    }
}

// A contest list that comes ends its wait, keeps its count of changes and is posted whole.
TEST_F(HubRequests, AContestListEndsItsWaitAndIsPosted) {
    ASSERT_TRUE(instances->requestContestData());
    ASSERT_TRUE(arrived("NET_SIC_get_contest_data", 1));
    NetWriter list("NET_SIS_get_contest_data", ContestList::kBytes);
    list.i32At(8, 3);
    list.textAt(12 + 8, ContestList::kNameBytes, "Rival");
    deliver({list.bytes()});
    EXPECT_FALSE(instances->contestDataRequested());
    EXPECT_EQ(instances->contestRefreshCount(), 3);
    EXPECT_EQ(heard.lists, std::vector<std::string>{"Rival"});
    EXPECT_EQ(heard.entries, ContestList::kEntries);
}

}  // namespace
