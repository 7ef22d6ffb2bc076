/*
 * Drives the battle record list with server answers dispatched by hand and reads back its rows,
 * labels, pending indexes and the requests it sends. A test enters a battle view, opens the shared
 * list on it and usually dispatches lists of records before or after that. The list holds one
 * replay fetch or one revenge at a time; an answer, a Cancel or the time-out frees it again. The
 * list object outlives its closing, so a test can open it a second time. Requests are checked as
 * raw bytes, their first word at offset 8.
 */
#include "game/battle/BattleRecordLayer.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/CombatView.h"
#include "game/battle/DelRecordMsgbox.h"
#include "game/battle/RecordSlot.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/SoldierIcon.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/OpponentDataEvents.h"
#include "game/data/ServerClock.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SmallHeroHead.h"
#include "tests/game/battle/RecordScreensFixture.h"

namespace {

class RecordListTest : public RecordScreensTest {
protected:
    // The run's list on the battle screen, opened on a page.
    BattleRecordLayer* openList(CombatView* view, bool deleteMode) {
        // The list is attached only when it has no parent, so a call on a list that is still open
        // changes its mode without adding the node a second time.
        BattleRecordLayer* list = sharedBattleRecordLayer();
        if (!list) return nullptr;
        if (!list->getParent()) view->addChild(list, 2);
        list->open(deleteMode);
        frames->step();
        return list;
    }

    // A build answer with the counts given and room for the records given.
    static void answerBuild(const char* name, uint32_t buildings, uint32_t plants, uint32_t animals,
                            uint32_t bytes) {
        // The counts stand at offsets 8, 12 and 16, so the fixed part ends at 20 and the records
        // follow it. Counts and size are set independently, which lets a test announce more
        // records than the bytes can hold.
        NetWriter answer(name, bytes);
        answer.u32At(8, buildings);
        answer.u32At(12, plants);
        answer.u32At(16, animals);
        NetDispatcher::instance()->dispatch(answer.bytes().data(), answer.size(), 0);
    }

    static std::string textOf(CCNode* label) {
        return dynamic_cast<CCLabelBMFont*>(label)->getString();
    }

    tagDWORDTime day(int d) const { return tagDWORDTime(2013, 5, d, 8, 0, 0); }
};

// 90061 s is 1 day, 1 hour, 1 minute and 1 second; the text stops after the hour. The second unit
// is kept even when it is zero, so 3659 s reads 1h 0m and not 1h 59s. Below a minute a single unit
// is left, and a negative age is held at 0s.
TEST(RecordSlotTime, ShowsTheTwoLargestUnitsAndNothingBeforeNow) {
    const std::pair<int32_t, const char*> cases[] = {
        {90061, "1d 1h"}, {3599, "59m 59s"}, {3600, "1h 0m"}, {3659, "1h 0m"},
        {59, "59s"},      {0, "0s"},         {-1, "0s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RecordSlot::agoText(seconds), text);
}

TEST_F(RecordListTest, RowsShowTheAttackersGroupedAndStackFromTheirEdge) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    BattleRecordSummary attack = summaryAt(day(9));
    // Five soldiers in mixed order, the first field being the type and the last the level: three
    // of type 3 at level 2, one of type 3 at level 3 and one of type 1 at level 5. Grouping by
    // type and level must turn them into three icons.
    attack.soldierCount = 5;
    attack.soldiers[0] = {3, 0, 0, 0, 2};
    attack.soldiers[1] = {3, 0, 0, 0, 3};
    attack.soldiers[2] = {3, 0, 0, 0, 2};
    attack.soldiers[3] = {1, 0, 0, 0, 5};
    attack.soldiers[4] = {3, 0, 0, 0, 2};
    attack.heroCount = 2;
    attack.heroes[0].type = 11;
    attack.heroes[0].level = 4;
    attack.heroes[1].type = 11;
    attack.heroes[1].defender = 1;
    attack.win = 1;
    attack.stars = 2;
    attack.percent = 61;
    answerList("NET_SIS_combat_process", {attack, summaryAt(day(8)), summaryAt(day(7))});
    BattleRecordLayer* list = openList(view, false);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->defenceRows().size(), 3u);

    RecordSlot* row = list->defenceRows()[0];
    EXPECT_EQ(textOf(row->destruction()), "61%");
    EXPECT_TRUE(row->winPad()->isVisible());
    EXPECT_FALSE(row->losePad()->isVisible());
    EXPECT_TRUE(row->star(1)->isVisible());
    EXPECT_FALSE(row->star(2)->isVisible());
    EXPECT_TRUE(row->revengeButton()->isVisible());
    EXPECT_FALSE(row->deleteButton()->isVisible());
    CCArray* strip = row->army()->getContainer()->getChildren();
    ASSERT_NE(strip, nullptr);
    std::vector<std::string> shown;
    // The strip is read in child order and each icon becomes its level and its count, so one
    // comparison checks the grouping, the counts and the order together.
    for (unsigned i = 0; i < strip->count(); ++i) {
        CCObject* child = strip->objectAtIndex(i);
        if (dynamic_cast<SmallHeroHead*>(child)) shown.push_back("hero");
        if (auto* icon = dynamic_cast<SoldierIcon*>(child))
            shown.push_back(std::string(icon->level()->getString()) + ":" +
                            icon->count()->getString());
    }
    // One head (no defender); type 1 before type 3, level 2 before level 3.
    EXPECT_EQ(shown, (std::vector<std::string>{"hero", "5:X 1", "2:X 3", "3:X 1"}));

    const float top = list->defenceRows()[0]->getPositionY();
    for (size_t i = 1; i < 3; ++i)
        EXPECT_FLOAT_EQ(list->defenceRows()[i]->getPositionY(), top - 207.0f * i) << i;

    answerList("NET_SIS_get_attack_process", {summaryAt(day(3)), summaryAt(day(4))});
    ASSERT_EQ(list->attackRows().size(), 2u);
    // Attack rows stack the other way round: the second record of the answer stands 207 above the
    // first, while a second defence row stands 207 below.
    EXPECT_FLOAT_EQ(list->attackRows()[1]->getPositionY(),
                    list->attackRows()[0]->getPositionY() + 207.0f);
    EXPECT_TRUE(list->attackRows()[0]->deleteButton()->isVisible());
    EXPECT_FALSE(list->attackRows()[0]->revengeButton()->isVisible());
}

// Lists that change while the list is off the stage make no rows; they are made when a page
// shows, at most kMaxDefenceRows of a long defence list.
TEST_F(RecordListTest, RowsAreMadeOnlyWhileTheListShowsAndALongDefenceListIsCut) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    BattleRecordLayer* list = openList(view, false);
    ASSERT_NE(list, nullptr);
    list->close();
    std::vector<BattleRecordSummary> defences;
    // Five more than the list takes, so the cut shows in the number of rows, in the last row's
    // index and in the height of the scrolled content.
    const size_t longList = BattleRecordLayer::kMaxDefenceRows + 5;
    for (size_t i = 0; i < longList; ++i) defences.push_back(summaryAt(day(1)));
    answerList("NET_SIS_combat_process", defences);
    answerList("NET_SIS_get_attack_process", {summaryAt(day(3)), summaryAt(day(4))});
    EXPECT_TRUE(list->defenceRows().empty());
    EXPECT_TRUE(list->attackRows().empty());
    EXPECT_EQ(list->defenceList()->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(textOf(list->attackCount()), "2/10");

    openList(view, false);
    ASSERT_EQ(list->defenceRows().size(), BattleRecordLayer::kMaxDefenceRows);
    EXPECT_EQ(list->defenceRows().back()->index(),
              static_cast<int32_t>(BattleRecordLayer::kMaxDefenceRows) - 1);
    EXPECT_FLOAT_EQ(list->defenceList()->getContainer()->getContentSize().height,
                    BattleRecordLayer::kRowHeight * BattleRecordLayer::kMaxDefenceRows);
    list->showPage(false);
    EXPECT_EQ(list->attackRows().size(), 2u);
}

TEST_F(RecordListTest, DeleteModeShowsOnlyTheAttackPageAndADeleteCountsDown) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    std::vector<BattleRecordSummary> saved;
    for (int i = 0; i < 10; ++i) saved.push_back(summaryAt(day(1 + i)));
    answerList("NET_SIS_get_attack_process", saved);
    BattleRecordLayer* list = openList(view, true);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->attackRows().size(), 10u);
    EXPECT_FALSE(list->defenceShown());
    EXPECT_FALSE(list->defenceButton()->isVisible());
    EXPECT_FALSE(list->defenceBackground()->isVisible());
    EXPECT_TRUE(list->attackList()->isVisible());
    EXPECT_FALSE(list->defenceList()->isVisible());
    // With the defence button hidden the attack button moves into its place; the later opening in
    // the normal mode has to move it back.
    EXPECT_TRUE(list->attackButton()->getPosition().equals(list->defenceButton()->getPosition()));
    for (RecordSlot* row : list->attackRows()) EXPECT_FALSE(row->replayButton()->isVisible());
    EXPECT_EQ(textOf(list->attackCount()), "10/10");
    EXPECT_TRUE(list->attackCount()->getParent()->isVisible());

    DelRecordMsgbox* box = DelRecordMsgbox::open(3);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->overBattle());
    box->onConfirmDel(nullptr, 0);
    const std::vector<Bytes> deletes = sent("NET_SIC_save_attack_process", 1);
    ASSERT_EQ(deletes.size(), 1u);
    ASSERT_EQ(deletes[0].size(), 16u);
    // The first word is 0 for a delete, while the same request carries 1 there when a replay is
    // saved. The second word is the record's time: index 3 of records that start at day 1 is day
    // 4.
    EXPECT_EQ(i32(deletes[0], 8), 0);
    EXPECT_EQ(static_cast<uint32_t>(i32(deletes[0], 12)), day(4).value());
    EXPECT_EQ(records->attackRecords().size(), 9u);
    EXPECT_EQ(list->getParent(), nullptr) << "closed over the battle";
    EXPECT_TRUE(list->attackRows().empty()) << "made again when the page shows";
    EXPECT_EQ(textOf(list->attackCount()), "9/10") << "the count follows at once";

    list = openList(view, false);
    EXPECT_TRUE(list->defenceShown());
    EXPECT_TRUE(list->defenceButton()->isVisible());
    EXPECT_FALSE(list->attackButton()->getPosition().equals(list->defenceButton()->getPosition()));
    list->showPage(false);
    EXPECT_EQ(list->attackRows().size(), 9u);
    EXPECT_EQ(textOf(list->attackCount()), "9/10");
    for (RecordSlot* row : list->attackRows()) EXPECT_TRUE(row->replayButton()->isVisible());
}

TEST_F(RecordListTest, PlayFetchesOnceAndItsAnswerEntersTheReplay) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    answerList("NET_SIS_combat_process", {summaryAt(day(5)), summaryAt(day(6))});
    BattleRecordLayer* list = openList(view, false);
    ASSERT_NE(list, nullptr);

    // The first call takes record 1, the one of day 6, and holds the list. The second fetch and
    // the revenge then find it held and send nothing.
    list->fetchReplay(1, 0);
    list->fetchReplay(0, 0);
    list->askRevenge(0);
    const std::vector<Bytes> fetches = sent("NET_SIC_combat_process_build", 1);
    ASSERT_EQ(fetches.size(), 1u);
    ASSERT_EQ(fetches[0].size(), 12u);
    EXPECT_EQ(static_cast<uint32_t>(i32(fetches[0], 8)), day(6).value());
    EXPECT_TRUE(server.requestsNamed("NET_SIC_revenge").empty());
    EXPECT_EQ(list->pendingFetch(), 1);

    // The other page's answer is not the one awaited; an answer whose records would run past
    // its end is dropped and frees the list, the player told as the lost connection.
    answerBuild("NET_SIS_get_attack_process_build", 0, 0, 0, 20);
    EXPECT_EQ(list->pendingFetch(), 1);
    // One building needs 50 bytes after the 20 fixed ones; with 49 its record would end one byte
    // past the answer.
    answerBuild("NET_SIS_combat_process_build", 1, 0, 0, 20 + 49);
    EXPECT_EQ(list->pendingFetch(), -1);
    EXPECT_EQ(list->getParent(), view) << "still open";
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected());

    connect();
    list->fetchReplay(1, 0);
    ASSERT_EQ(sent("NET_SIC_combat_process_build", 2).size(), 2u);
    // One record of each of the three kinds fits exactly: 20 + 50 + 24 + 28 = 122 bytes, so this
    // answer is accepted and starts the replay.
    answerBuild("NET_SIS_combat_process_build", 1, 1, 1, 20 + 50 + 24 + 28);
    EXPECT_EQ(list->pendingFetch(), -1);
    EXPECT_EQ(list->getParent(), nullptr) << "closed";
    frames->step();
    auto* cloud = dynamic_cast<CloudScene*>(director->getRunningScene());
    ASSERT_NE(cloud, nullptr) << "through the clouds";
    // The clouds may leave the stage during the wait while the lambda still reads them, so the
    // test holds a reference of its own until the wait is over.
    cloud->retain();
    EXPECT_TRUE(frames->stepUntil(
        [cloud] { return dynamic_cast<ReplayScene*>(cloud->getIncomingScene()) != nullptr; },
        30000));
    cloud->release();
}

// A fetch the server leaves unanswered holds the list until the time-out, which is told as the
// lost connection and frees the list for the next fetch.
TEST_F(RecordListTest, AFetchLeftUnansweredEndsWithTheLostConnectionAndNoLongerBlocks) {
    CombatView* view = enter(village());
    answerList("NET_SIS_combat_process", {summaryAt(day(5))});
    BattleRecordLayer* list = openList(view, false);
    ASSERT_NE(list, nullptr);
    list->fetchReplay(0, 0);
    ASSERT_EQ(sent("NET_SIC_combat_process_build", 1).size(), 1u);
    // One second short of the time-out the fetch of record 0 is still pending; two more seconds
    // bring the total to one second past it. The margin on both sides keeps the check off the
    // exact moment.
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_EQ(list->pendingFetch(), 0);
    frames->stepBy(2);
    EXPECT_EQ(list->pendingFetch(), -1);
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected()) << "the session closed";
    connect();
    list->fetchReplay(0, 0);
    EXPECT_EQ(sent("NET_SIC_combat_process_build", 2).size(), 2u);
}

TEST_F(RecordListTest, ARevengeUnderProtectionAsksFirstAndARevengedRowSendsNothing) {
    CombatView* view = enter(village());
    BattleRecordSummary done = summaryAt(day(4));
    done.revenged = 1;
    BattleRecordSummary open = summaryAt(day(5));
    open.opponentId = 77;
    answerList("NET_SIS_combat_process", {done, open});
    BattleRecordLayer* list = openList(view, false);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->defenceRows()[0]->revengeButton()->isVisible());

    // The hidden button is not the sole guard: a direct call for a revenged row is refused too,
    // and no index is kept.
    list->askRevenge(0);
    EXPECT_EQ(list->pendingRevenge(), -1);
    EXPECT_TRUE(server.requestsNamed("NET_SIC_revenge").empty());

    DefenceTimeManager::instance()->set(ServerClock::instance()->now(), 3600);
    list->askRevenge(1);
    // The row's index is kept while the warning is open, because the box's OK and Cancel carry no
    // row of their own. Cancel has to clear it, or the list would stay held as by a revenge under
    // way.
    EXPECT_EQ(list->pendingRevenge(), 1);
    auto* warning =
        dynamic_cast<CommonMsgbox*>(list->getChildByTag(BattleRecordLayer::kRevengeWarningTag));
    ASSERT_NE(warning, nullptr);
    warning->onClickedCancel(nullptr, 0);
    EXPECT_EQ(list->pendingRevenge(), -1);
    EXPECT_TRUE(server.requestsNamed("NET_SIC_revenge").empty());

    list->askRevenge(1);
    warning =
        dynamic_cast<CommonMsgbox*>(list->getChildByTag(BattleRecordLayer::kRevengeWarningTag));
    ASSERT_NE(warning, nullptr);
    warning->onClickedOK(nullptr, 0);
    EXPECT_EQ(list->pendingRevenge(), 1) << "kept while the revenge loads";
    EXPECT_EQ(sent("NET_SIC_revenge", 1).size(), 1u);
    list->fetchReplay(0, 0);
    EXPECT_TRUE(server.requestsNamed("NET_SIC_combat_process_build").empty())
        << "a revenge is under way";
}

TEST_F(RecordListTest, ARefusedRevengeShowsItsReasonsTextAsItStands) {
    CombatView* view = enter(village());
    BattleRecordLayer* list = openList(view, false);
    ASSERT_NE(list, nullptr);
    // The refusal reaches the list as an event with reason 2, without a revenge pending. The
    // expected text contains %s and %d, so a box that used it as a format would show something
    // else or read arguments that were not passed.
    GameEventBus::instance()->post(BattleStartFailedEvent(2));
    auto* box = dynamic_cast<CommonMsgbox*>(list->getChildByTag(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::string(box->textLabel()->getString()), "under attack 100%s%d");
}

}  // namespace
