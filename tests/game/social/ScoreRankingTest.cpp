/*
 * Checks the contest ranking board and the store behind it with ranking messages built byte by
 * byte. A list goes through deliver to the store, and the tests then read the board's labels and
 * rows or the store itself. Time and visits are replaced by the fixture's own members, so a test
 * moves the clock by assigning a value and sees visits as recorded ids. The store test opens no
 * board, as the message handler is already there after setup.
 */
#include "game/social/ScoreRanking.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ContestRewardData.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/RankStore.h"
#include "game/data/ServerClock.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/ScoreRankingRecord.h"
#include "game/social/openScoreRanking.h"
#include "game/ui/UIHelpers.h"
#include "tests/game/social/AchievementLayouts.h"
#include "tests/game/social/RewardScreenTest.h"

namespace {

namespace al = achievement_layouts;

// Written to the player record as its own id and used by list() for the own row. Other rows count
// up from 1000, so they cannot collide with it.
constexpr uint32_t kPlayer = 77;

class ScoreRankingTest : public RewardScreenTest {
protected:
    void SetUp() override {
        // Runs first because it creates the resources and the player state that the lines below
        // use.
        RewardScreenTest::SetUp();
        writeLayout(ScoreRanking::kLayout, al::kBoard);
        writeLayout(ScoreRankingRecord::kLayout, al::kBoardRow);
        writeLayout(ScoreRanking::kSeeLayout, al::kSeeButton);
        // Rank 7 alone has a row, and the reward test puts the player there to get 40 and 4000.
        // The unranked 150 and 2800 do not come from this table.
        resources.write("config/contest_reward.xml",
                        "<rows><row id='7' xisui='40' meat='4000'/></rows>");
        ranks.emplace();
        instances.emplace();
        instances->setContestOpen(true);
        rewards.emplace();
        rewards->load();
        social.emplace();
        social->setVisitor([this](uint32_t id) { visits.push_back(id); });
        clock.emplace();
        // The lambda reads the member on each call, so assigning now in a test changes the time
        // for a board that is already open.
        clock->setLocalClock([this] { return now; });
        state->record().setU32At(PlayerRecord::kPlayerId, kPlayer);
        state->record().setI32At(PlayerRecord::kScore, 120);
    }
    void TearDown() override {
        // The base class also replaces the scene, but only after these stores would be gone. Doing
        // it here releases the board while they still exist.
        director->replaceScene(CCScene::create());
        frames->step(2);
        clock.reset();
        social.reset();
        rewards.reset();
        instances.reset();
        ranks.reset();
        RewardScreenTest::TearDown();
    }
    // A contest list of count rows: player i + 1 with points(i); the player at ownRow (1-based,
    // 0 none).
    static Bytes list(uint32_t count, uint32_t ownRow, uint32_t (*points)(uint32_t)) {
        // The header holds the row count at offset 8. In each row the id is at 0, the name starts
        // at 4 and the points are at 36.
        NetWriter message("NET_SIS_get_contest_rank",
                          RankStore::kListBytes + RankStore::kRowBytes * count);
        message.u32At(8, count);
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = RankStore::kListBytes + size_t{i} * RankStore::kRowBytes;
            // ownRow 7 matches at i = 6. ownRow 0 never matches, because i + 1 is at least 1.
            message.u32At(at, i + 1 == ownRow ? kPlayer : 1000 + i);
            message.u32At(at + 36, points(i));
        }
        return message.bytes();
    }
    // Gives 100000, 99999 and so on: distinct positive points that already fall in message order,
    // so a row's place in the message is its rank.
    static uint32_t falling(uint32_t i) { return 100000 - i; }
    void answer(const Bytes& message) { deliver(message, "NET_SIS_get_contest_rank"); }
    // The board opened, with the world's answer to its request read.
    ScoreRanking* open() {
        ScoreRanking* board = openScoreRanking(root);
        // Waits for the world's own answer, which could otherwise arrive later and replace the
        // list a test sends. EXPECT is used since ASSERT cannot return from a function with a
        // value; callers check the board for null.
        EXPECT_TRUE(
            frames->stepUntil([this] { return ranks->requestState() == RankStore::kAnswered; }));
        return board;
    }
    static std::vector<ScoreRankingRecord*> rows(ScoreRanking* board) {
        std::vector<ScoreRankingRecord*> all;
        // The child array can be null while the container has had no children, which gives an
        // empty result.
        CCArray* children = board->list()->getContainer()->getChildren();
        if (children)
            for (CCObject* child : *children)
                all.push_back(dynamic_cast<ScoreRankingRecord*>(child));
        // Child order need not match screen order, so rows are sorted by height. Y grows upwards,
        // so the largest comes first. The container must hold only ranking records, since the cast
        // gives null for other types and the comparison reads each pointer.
        std::sort(all.begin(), all.end(),
                  [](CCNode* a, CCNode* b) { return a->getPositionY() > b->getPositionY(); });
        return all;
    }
    // Takes the interface shared by bitmap and TTF labels, so one helper reads both.
    static std::string text(CCLabelProtocol* label) { return label->getString(); }

    std::optional<RankStore> ranks;
    std::optional<InstanceManager> instances;
    std::optional<ContestRewardData> rewards;
    std::optional<SocialStore> social;
    std::optional<ServerClock> clock;
    tagDWORDTime now{2026, 12, 16, 12, 0, 0};  // a Wednesday
    std::vector<uint32_t> visits;
};

// The player's rank and what it would earn: out of the first 200 the unranked reward, with no
// points nothing.
TEST_F(ScoreRankingTest, TheBoardShowsTheOwnRankAndReward) {
    const std::string ranking = StringTable::shared().get("ranking");
    const std::string out = StringTable::shared().get("out_ranking");
    struct Case {
        uint32_t rows, ownRow;
        int32_t points;
        std::string rank, xisui, meat;
    };
    // The third case keeps the player at row 7 with 99994 points in the list, yet expects rank 0
    // and no reward: the score in the player record decides. The fourth has neither a row nor
    // points, so it shows the unranked text with zeros.
    const Case cases[] = {
        {250, 230, 120, out, "150", "2800"},
        {250, 7, 120, "7" + ranking, "40", "4000"},
        {250, 7, 0, "0" + ranking, "0", "0"},
        {250, 0, 0, out, "0", "0"},
    };
    ScoreRanking* board = open();
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) {
        // Set before the answer so that the new score is in place when the list is handled. One
        // board serves all cases, so the labels must also change from the previous case.
        state->record().setI32At(PlayerRecord::kScore, c.points);
        answer(list(c.rows, c.ownRow, falling));
        EXPECT_EQ(text(board->ownRankLabel()), c.rank) << c.ownRow << " " << c.points;
        EXPECT_EQ(text(board->xisuiRewardLabel()), c.xisui) << c.ownRow << " " << c.points;
        EXPECT_EQ(text(board->meatRewardLabel()), c.meat) << c.ownRow << " " << c.points;
    }
}

// At most 100 rows with points are shown, in points order with their whole-list ranks; rows
// without points take no place.
TEST_F(ScoreRankingTest, OnlyRowsWithPointsAreShown) {
    ScoreRanking* board = open();
    ASSERT_NE(board, nullptr);
    answer(list(150, 0, falling));
    EXPECT_EQ(rows(board).size(), 100u);
    // A hundred rows at the 25-point spacing checked below would take 2500, so this height is not
    // simply rows times spacing.
    EXPECT_FLOAT_EQ(board->list()->getContentSize().height, 6200);

    // Rows 0, 2 and 4 get 10, 12 and 14 points, rows 1 and 3 get none. Points rise in message
    // order here, so the expected 14, 12, 10 shows that the rows are really sorted, and ranks 1 to
    // 3 show no gaps.
    answer(list(5, 0, [](uint32_t i) -> uint32_t { return i % 2 ? 0 : 10 + i; }));
    const std::vector<ScoreRankingRecord*> shown = rows(board);
    ASSERT_EQ(shown.size(), 3u);
    std::vector<std::string> ranks, points;
    for (ScoreRankingRecord* row : shown) {
        ranks.push_back(text(row->rankLabel()));
        points.push_back(text(row->pointsLabel()));
    }
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(points, (std::vector<std::string>{"14", "12", "10"}));
    const float top = board->list()->getContentSize().height;
    // The third row's top edge lies two spacings below the top of the content, so the first row
    // starts right at the top.
    EXPECT_FLOAT_EQ(top - shown[2]->boundingBox().getMaxY(), 2 * 25);
}

// The countdown runs to the end of Sunday; on Monday the contest is closed.
TEST_F(ScoreRankingTest, TheCountdownRunsToTheWeeksEnd) {
    struct Case {
        tagDWORDTime at;
        int32_t seconds;
    };
    // Wednesday noon leaves half a day, 43200 seconds, plus the four whole days from Thursday to
    // Sunday. The midnight cases expect only the whole days after the current one.
    const Case cases[] = {
        {{2026, 12, 16, 12, 0, 0}, 4 * 86400 + 43200},  // Wednesday noon
        {{2026, 12, 16, 0, 0, 0}, 4 * 86400},           // Wednesday midnight
        {{2026, 12, 20, 23, 59, 59}, 1},                // Sunday's last second
        {{2026, 12, 20, 0, 0, 0}, 0},                   // Sunday midnight
    };
    for (const Case& c : cases) EXPECT_EQ(ScoreRanking::secondsLeft(c.at), c.seconds);

    ScoreRanking* board = open();
    ASSERT_NE(board, nullptr);
    // The fixture's default time is the first case above, 388800 seconds.
    EXPECT_EQ(text(board->timeLeftLabel()), UIHelpers::formatDuration(4 * 86400 + 43200));
    now = tagDWORDTime(2026, 12, 14, 12, 0, 0);  // Monday
    frames->step();
    EXPECT_EQ(text(board->timeLeftLabel()), StringTable::shared().get("match_open_time_limit"));
    EXPECT_TRUE(board->timeLeftLabel()->isVisible());
}

// A tap on another player's row puts the see button at its centre; one's own row and a drag
// hide it; the visit goes once per board.
TEST_F(ScoreRankingTest, TheSeeButtonVisitsTheTappedPlayerOnce) {
    // The list is in the store and a request is out: the board gets no ranking event.
    ranks->setContestRows({{1000, "a", 30}, {kPlayer, "me", 20}, {1002, "c", 10}});
    ranks->setRequestState(RankStore::kPending);
    // Called directly because open() would wait for the answered state, while this test holds the
    // request pending.
    ScoreRanking* board = openScoreRanking(root);
    frames->step();
    ASSERT_NE(board, nullptr);
    const std::vector<ScoreRankingRecord*> shown = rows(board);
    ASSERT_EQ(shown.size(), 3u);
    // Computed anew on each call, so it follows the row when the list scrolls. The row's centre is
    // 40 to the right of its position and 10 below.
    const auto centre = [&](ScoreRankingRecord* row) {
        return row->getParent()->convertToWorldSpace(row->getPosition() + CCPoint(40, -10));
    };
    // The three rows in the window: the first centred at 55, the others 25 and 50 below.
    const CCPoint offset = board->list()->getContentOffset();
    // Shifts the list by the gap between the first row's present height and 55, without animation
    // so that it applies at once. The rows then lie at 55, 30 and 5, inside the 64-point window.
    board->list()->setContentOffset(offset + CCPoint(0, 55 - centre(shown[0]).y), false);

    touches->down(0, centre(shown[0]));
    touches->moveTo(0, centre(shown[0]) + CCPoint(0, 10));
    touches->up(0, centre(shown[0]) + CCPoint(0, 10));
    frames->step();
    EXPECT_EQ(board->selectedId(), -1) << "a 10-point move";
    // Hiding means the button is taken off its parent, not just made invisible.
    EXPECT_EQ(board->seeButton()->getParent(), nullptr);

    touches->tap(0, centre(shown[0]));
    frames->step();
    EXPECT_EQ(board->selectedId(), 1000);
    ASSERT_EQ(board->seeButton()->getParent(), board) << "read with the board, before a ranking";
    EXPECT_EQ(board->seeButton()->getZOrder(), ScoreRanking::kSeeButtonZ);
    EXPECT_TRUE(board->seeButton()->isVisible());
    // The button's position is in board coordinates, so it is converted to world space to compare
    // with the row's centre.
    const CCPoint at = board->convertToWorldSpace(board->seeButton()->getPosition());
    EXPECT_NEAR(at.x, centre(shown[0]).x, 0.01);
    EXPECT_NEAR(at.y, centre(shown[0]).y, 0.01);

    touches->tap(0, centre(shown[1]));
    frames->step();
    EXPECT_EQ(board->selectedId(), -1) << "one's own row";
    EXPECT_EQ(board->seeButton()->getParent(), nullptr);

    touches->tap(0, centre(shown[2]));
    frames->step();
    // The handler is called directly, twice for the same selection, and a single recorded visit to
    // 1002 is expected.
    board->onVisit(nullptr, CCControlEventTouchUpInside);
    board->onVisit(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(visits, (std::vector<uint32_t>{1002}));
}

// Rows of equal points keep the message order; names end at their first zero byte within 32;
// a list that does not fit its count is dropped.
TEST_F(ScoreRankingTest, TheStoreReadsOnlyWhatFits) {
    NetWriter message("NET_SIS_get_contest_rank", RankStore::kListBytes + 3 * RankStore::kRowBytes);
    message.u32At(8, 3);
    const char* names[] = {"Ann", "Bob", "Cy"};
    const uint32_t points[] = {5, 9, 5};
    for (uint32_t i = 0; i < 3; ++i) {
        const size_t at = RankStore::kListBytes + i * RankStore::kRowBytes;
        message.u32At(at, i);
        // The loop stops before the terminator and does not write it, so the names rely on the
        // message bytes starting as zero.
        for (size_t k = 0; names[i][k]; ++k) message.u8At(at + 4 + k, names[i][k]);
        message.u8At(at + 4 + 10, 'Z');  // after the terminator: not part of the name
        message.u32At(at + 36, points[i]);
    }
    answer(message.bytes());
    std::vector<std::string> order;
    for (const RankRow& row : ranks->contestRows()) order.push_back(row.name);
    // Bob leads with 9. Ann and Cy tie at 5 and stay in message order, which needs a stable sort.
    EXPECT_EQ(order, (std::vector<std::string>{"Bob", "Ann", "Cy"}));
    EXPECT_EQ(ranks->requestState(), RankStore::kAnswered);

    // One row of data with a count of 2, set through the count's low byte. The next message claims
    // 4294967295 rows, where a size computed in 32 bits would wrap around.
    Bytes overcounted = list(1, 0, falling);
    overcounted[8] = 2;
    Bytes huge = list(1, 0, falling);
    for (int i = 8; i < 12; ++i) huge[i] = 0xFF;
    for (const Bytes& bad : {overcounted, huge}) {
        answer(bad);
        // answer() returns only after the handler has run, so the three rows are the earlier list
        // being kept, not a message still on its way.
        EXPECT_EQ(ranks->contestRows().size(), 3u);
    }
}

}  // namespace
