#include "game/data/BattleRecordDownload.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/VillageTest.h"

namespace {

// The two answers of the lists as the server sends them; a count of its own may disagree with
// the summaries that follow.
Bytes answer(const char* name, const std::vector<BattleRecordSummary>& summaries,
             std::optional<int32_t> count = std::nullopt) {
    NetWriter message(name,
                      static_cast<uint32_t>(12 + BattleRecordSummary::kBytes * summaries.size()));
    message.i32At(8, count.value_or(static_cast<int32_t>(summaries.size())));
    for (size_t i = 0; i < summaries.size(); ++i)
        summaries[i].write(message, 12 + i * BattleRecordSummary::kBytes);
    return message.bytes();
}

BattleRecordSummary summary(uint32_t timeValue, const std::string& name = "Sigrid") {
    BattleRecordSummary s;
    s.time = tagDWORDTime::fromValue(timeValue);
    s.name = name;
    return s;
}

// The events of the lists, in order: "changed 0", "changed 1", "ready".
struct RecordEvents {
    RecordEvents() {
        GameEventBus::instance()->subscribe(BattleRecordsChangedEvent::kId, this,
                                            &RecordEvents::onChanged);
        GameEventBus::instance()->subscribe(ReplayDataReadyEvent::kId, this,
                                            &RecordEvents::onReady);
    }
    ~RecordEvents() {
        GameEventBus::instance()->unsubscribe(BattleRecordsChangedEvent::kId, this,
                                              &RecordEvents::onChanged);
        GameEventBus::instance()->unsubscribe(ReplayDataReadyEvent::kId, this,
                                              &RecordEvents::onReady);
    }
    void onChanged(const GameEvent& event) {
        lines.push_back("changed " +
                        std::to_string(static_cast<const BattleRecordsChangedEvent&>(event).ok));
    }
    void onReady(const GameEvent&) { lines.push_back("ready"); }
    std::vector<std::string> lines;
};

class BattleRecordDownloadTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        records.emplace();
        events.emplace();
    }
    void TearDown() override {
        events.reset();
        records.reset();
        VillageTest::TearDown();
    }

    // The list requests the server got from the given one on: "defence" (8 bytes) or
    // "attack <time>" (12 bytes); anything else by its size.
    std::vector<std::string> asked(size_t first, size_t count) {
        std::vector<std::string> list;
        for (const Bytes& request : requestsFrom(first, count)) {
            const auto [id, values] = fields(request);
            if (id == messageId("NET_SIC_combat_process") && request.size() == 8)
                list.push_back("defence");
            else if (id == messageId("NET_SIC_get_attack_process") && request.size() == 12)
                list.push_back("attack " + std::to_string(values.at(0)));
            else
                list.push_back("other " + std::to_string(request.size()));
        }
        return list;
    }

    std::optional<BattleRecordDownload> records;
    std::optional<RecordEvents> events;
};

// The defence list is asked for once in a run, even when its answer held nothing; the attack
// list once per refresh, never while asked, with the time of the last summary held.
TEST_F(BattleRecordDownloadTest, EachListIsAskedOnlyWhenDue) {
    const size_t first = server.requests().size();
    records->request(BattleRecordDownload::kDefenceRecords);
    records->request(BattleRecordDownload::kDefenceRecords);
    records->request(BattleRecordDownload::kAttackRecords);
    records->request(BattleRecordDownload::kAttackRecords);
    EXPECT_EQ(asked(first, 2), (std::vector<std::string>{"defence", "attack 0"}));
    EXPECT_EQ(records->defenceState(), BattleRecordDownload::kAsked);

    deliver({answer("NET_SIS_combat_process", {}),
             answer("NET_SIS_get_attack_process", {summary(500), summary(300)})});
    EXPECT_EQ(records->defenceState(), BattleRecordDownload::kAnswered);
    EXPECT_EQ(records->attackPending(), 0);
    EXPECT_EQ(records->attackRefresh(), 0);
    // The last entry's time, not the newest.
    EXPECT_EQ(records->lastAttackTime().value(), 300u);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"changed 0", "changed 1"}));

    records->request(BattleRecordDownload::kDefenceRecords);
    records->request(BattleRecordDownload::kAttackRecords);
    records->markAttackRefresh();
    records->request(BattleRecordDownload::kAttackRecords);
    EXPECT_EQ(asked(first + 2, 1), (std::vector<std::string>{"attack 300"}));

    deliver({answer("NET_SIS_get_attack_process", {summary(700, "Ulf")})});
    ASSERT_EQ(records->attackRecords().size(), 3u);
    EXPECT_EQ(records->attackRecords()[2].name, "Ulf");
    EXPECT_EQ(records->lastAttackTime().value(), 700u);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"changed 0", "changed 1", "ready"}));
    EXPECT_EQ(server.requests().size(), first + 3);
}

// An empty attack page clears both flags and posts nothing; nothing is asked until a refresh is
// marked again.
TEST_F(BattleRecordDownloadTest, AnEmptyAttackPageEndsTheRefresh) {
    const size_t first = server.requests().size();
    records->request(BattleRecordDownload::kAttackRecords);
    ASSERT_EQ(asked(first, 1).size(), 1u);
    deliver({answer("NET_SIS_get_attack_process", {})});
    EXPECT_EQ(records->attackPending(), 0);
    EXPECT_EQ(records->attackRefresh(), 0);
    EXPECT_TRUE(events->lines.empty());
    records->request(BattleRecordDownload::kAttackRecords);
    records->markAttackRefresh();
    records->request(BattleRecordDownload::kAttackRecords);
    EXPECT_EQ(asked(first + 1, 1), (std::vector<std::string>{"attack 0"}));
}

// Only an asked attack page is taken, and the list keeps as many summaries as the server saves:
// the newest, which replace the oldest as a new list.
TEST_F(BattleRecordDownloadTest, OnlyAnAskedAttackPageIsTakenAndTheNewestTenAreKept) {
    const auto page = [](uint32_t from, uint32_t count) {
        std::vector<BattleRecordSummary> summaries;
        for (uint32_t i = 0; i < count; ++i) summaries.push_back(summary(from + i));
        return answer("NET_SIS_get_attack_process", summaries);
    };
    const auto times = [this] {
        std::vector<uint32_t> list;
        for (const BattleRecordSummary& s : records->attackRecords())
            list.push_back(s.time.value());
        return list;
    };
    deliver({page(1, 3)});
    EXPECT_TRUE(records->attackRecords().empty()) << "unasked";
    EXPECT_TRUE(events->lines.empty());

    records->request(BattleRecordDownload::kAttackRecords);
    deliver({page(100, 25), page(200, 3)});
    EXPECT_EQ(times(), (std::vector<uint32_t>{115, 116, 117, 118, 119, 120, 121, 122, 123, 124}))
        << "the second page was not asked for";
    EXPECT_EQ(records->lastAttackTime().value(), 124u);

    records->markAttackRefresh();
    records->request(BattleRecordDownload::kAttackRecords);
    deliver({page(300, 3)});
    EXPECT_EQ(times(), (std::vector<uint32_t>{118, 119, 120, 121, 122, 123, 124, 300, 301, 302}));
    records->markAttackRefresh();
    records->request(BattleRecordDownload::kAttackRecords);
    deliver({page(400, 0)});
    EXPECT_EQ(records->attackRecords().size(), BattleRecordDownload::kMaxAttackRecords);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"changed 1", "changed 1"}));

    records->eraseAttackRecord(0);
    records->markAttackRefresh();
    records->request(BattleRecordDownload::kAttackRecords);
    deliver({page(500, 1)});
    EXPECT_EQ(times().back(), 500u);
    EXPECT_EQ(events->lines.back(), "ready") << "appended within the bound";
}

// Answers are checked before anything changes: a negative count or summaries past the message
// (the count's size taken in 64 bits) drop the answer and let the next refresh ask again.
TEST_F(BattleRecordDownloadTest, AnAnswerWhoseCountDoesNotFitIsDropped) {
    deliver({answer("NET_SIS_combat_process", {summary(100)})});
    ASSERT_EQ(records->defenceRecords().size(), 1u);
    events->lines.clear();
    const int32_t counts[] = {-1, 2, 0x7fffffff, 536870913 /* 12 + 2536 n is 2548 in 32 bits */};
    for (const int32_t count : counts) {
        records->request(BattleRecordDownload::kAttackRecords);
        deliver({answer("NET_SIS_combat_process", {summary(200)}, count),
                 answer("NET_SIS_get_attack_process", {summary(200)}, count)});
        EXPECT_EQ(records->defenceRecords().size(), 1u) << count;
        EXPECT_EQ(records->defenceState(), BattleRecordDownload::kNeverAsked) << count;
        EXPECT_TRUE(records->attackRecords().empty()) << count;
        EXPECT_EQ(records->attackPending(), 0) << count;
        EXPECT_EQ(records->attackRefresh(), 1) << count;
    }
    EXPECT_TRUE(events->lines.empty());
}

// Wherever a summary is read its counts, end tick and name are kept within their bounds.
TEST_F(BattleRecordDownloadTest, ASummaryIsKeptWithinItsBounds) {
    struct Case {
        int32_t soldiers, heroes, endTick;
        int32_t keptSoldiers, keptHeroes, keptEnd;
    };
    const Case cases[] = {
        {100, 10, 6000, 100, 10, 6000},
        {101, 11, 6001, 100, 10, 6000},
        {-5, -1, -30, 0, 0, 0},
    };
    std::vector<BattleRecordSummary> sent;
    for (const Case& c : cases) {
        BattleRecordSummary s = summary(1, std::string(40, 'n'));
        s.soldierCount = c.soldiers;
        s.heroCount = c.heroes;
        s.endTick = c.endTick;
        sent.push_back(s);
    }
    deliver({answer("NET_SIS_combat_process", sent)});
    ASSERT_EQ(records->defenceRecords().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const BattleRecordSummary& kept = records->defenceRecords()[i];
        EXPECT_EQ(kept.soldierCount, cases[i].keptSoldiers) << i;
        EXPECT_EQ(kept.heroCount, cases[i].keptHeroes) << i;
        EXPECT_EQ(kept.endTick, cases[i].keptEnd) << i;
        EXPECT_EQ(kept.name, std::string(32, 'n')) << i;
    }
}

// A request that cannot go out changes no flag; the synchronisation's reset empties the lists.
TEST_F(BattleRecordDownloadTest, OnlyARequestSentChangesTheFlagsAndTheResetEmptiesAll) {
    records->request(BattleRecordDownload::kAttackRecords);
    deliver({answer("NET_SIS_get_attack_process", {summary(9)})});
    ASSERT_EQ(records->attackRecords().size(), 1u);
    SimpleNetSession::instance()->close();
    records->request(BattleRecordDownload::kDefenceRecords);
    records->markAttackRefresh();
    records->request(BattleRecordDownload::kAttackRecords);
    EXPECT_EQ(records->defenceState(), BattleRecordDownload::kNeverAsked);
    EXPECT_EQ(records->attackPending(), 0);

    records->reset();
    EXPECT_TRUE(records->attackRecords().empty());
    EXPECT_EQ(records->attackRefresh(), 1);
    EXPECT_EQ(records->lastAttackTime().value(), 0u);
}

}  // namespace
