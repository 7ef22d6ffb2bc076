/*
 * Tests the panel shown for a battle's result: its prestige formula as a pure function, then the
 * panel over a battle view with its loot holders, its save button and its way home. The panel
 * takes its facts from the opponent's data, the view's looted items and the player's settled flag;
 * a test calls updateButtons to bring the buttons in line with that flag. Saving goes out as one
 * request and depends on the connection and on room among the saved replays. Returning depends on
 * the battle having ended.
 */
#include "game/battle/BattleResultLayer.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/FullMsgbox.h"
#include "game/battle/HeroLoopItem.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "tests/game/battle/RecordScreensFixture.h"
#include "tests/support/WaitUntil.h"

namespace {

using ResultTest = RecordScreensTest;

std::string textOf(CCLabelBMFont* label) {
    return label->getString();
}

TEST(BattleResultPrestige, FollowsTheFormulaWithinItsBoundsAndNeverWraps) {
    struct Case {
        uint32_t mine;
        int32_t theirs, percent;
        bool won;
        int32_t kind, shown;
    };
    // A win gives 4 to 36, and a loss costs 0 to 36, scaled by what was left standing: the first
    // row loses 60 % of 30.67, which is 18.4 and shows as -18. Read as a signed number, the last
    // row's 4000000000 would be -294967296, and a player far above would count as one far below.
    // Kind 5 still gains 20 at 199 and nothing at 200.
    const Case cases[] = {
        {1000, 800, 40, false, 1, -18},  // x = -30.67, 60 % of it
        {0, 0, 100, true, 1, 20},
        {0, 100000, 100, true, 1, 36},  // a far stronger opponent: at most 36
        {0, -100000, 100, true, 1, 4},  // a far weaker one: at least 4
        {1000, 800, 100, true, 1, 9},   // the player above: less than 20, never wrapped
        {0, 100000, 100, false, 1, 0},  // all destroyed: nothing lost
        {200, 0, 100, true, 5, 0},      // kind 5 from 200 on
        {199, 199, 100, true, 5, 20},
        {4000000000u, 0, 0, false, 1, -36},  // unsigned prestige far above: at most -36
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleResultLayer::prestigeChange(c.mine, c.theirs, c.percent, c.won, c.kind),
                  c.shown)
            << c.mine << " against " << c.theirs << " at " << c.percent;
}

TEST_F(ResultTest, ShowsTheOutcomeLootAndUpToThreeItemsCentred) {
    OpponentData data = village();
    data.playerKind = 1;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);

    BattleResultLayer* result = openResult(view);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(textOf(result->outcome()), "lost");
    EXPECT_EQ(textOf(result->destruction()), "0%");
    EXPECT_EQ(textOf(result->score()), "-20") << "nothing destroyed against an equal";
    EXPECT_TRUE(result->scoreIcon()->isVisible());
    for (int32_t i = 0; i < BattleResultLayer::kStars; ++i)
        EXPECT_FALSE(result->star(i)->isVisible());
    EXPECT_FALSE(result->itemsNotice()->isVisible()) << "no items";
    // Taken away so that the next openResult builds a panel from the items set by then.
    result->removeFromParentAndCleanup(true);

    // Items by count: the holders they take. The hero field 0 and an item without a row take
    // none.
    struct Case {
        std::vector<tagHeroLoopItem> items;
        std::vector<int> filled;
    };
    // One item goes to the middle holder, two take 0 and 1, and more stop at three. The placing
    // goes by the number of looted entries before any is dropped: the last row has three entries
    // of which two are skipped, and the one left takes holder 0, where a single entry would stand
    // in holder 1.
    const Case cases[] = {
        {{{11, 5001, 1}}, {1}},
        {{{11, 5001, 1}, {11, 5002, 1}}, {0, 1}},
        {{{11, 5001, 1}, {11, 5002, 1}, {11, 5001, 1}, {11, 5002, 1}}, {0, 1, 2}},
        {{{0, 5001, 1}, {11, 9999, 1}, {11, 5002, 1}}, {0}},
    };
    for (const Case& c : cases) {
        view->lootedItems() = c.items;
        result = openResult(view);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->itemsNotice()->isVisible());
        std::vector<int> filled;
        for (int i = 0; i < 3; ++i)
            if (result->itemSlot(i)->getChildrenCount() > 0) filled.push_back(i);
        EXPECT_EQ(filled, c.filled) << c.items.size() << " items";
        result->removeFromParentAndCleanup(true);
    }
    view->lootedItems() = {{11, 5002, 1}};
    result = openResult(view);
    auto* item = dynamic_cast<HeroLoopItem*>(result->itemSlot(1)->getChildren()->objectAtIndex(0));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->cover()->isVisible()) << "a soul is covered";
}

TEST_F(ResultTest, AnInstanceShowsNoPrestige) {
    OpponentData data = village();
    data.isInstance = true;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    BattleResultLayer* result = openResult(view);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(textOf(result->score()), "");
    EXPECT_FALSE(result->scoreIcon()->isVisible());
}

TEST_F(ResultTest, SavingSendsOnceThroughTheSessionAndWaitsForTheSettlement) {
    OpponentData data = village();
    data.playerKind = 7;
    data.infoTime = tagDWORDTime(2013, 5, 10, 11, 30, 0);
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    BattleResultLayer* result = openResult(view);
    ASSERT_NE(result, nullptr);
    result->updateButtons();
    EXPECT_TRUE(result->waitNotice()->isVisible());
    EXPECT_FALSE(result->saveButton()->isVisible());
    // The flag and the event set the new state; the buttons are read after a further
    // updateButtons, which swaps the wait notice for the save button.
    PlayerState::instance()->settled = 1;
    GameEventBus::instance()->post(CombatSettledEvent(1));
    result->updateButtons();
    EXPECT_FALSE(result->waitNotice()->isVisible());
    EXPECT_TRUE(result->saveButton()->isVisible());

    records->markAttackRefresh();
    const size_t before = server.requests().size();
    // The second call stands for a double tap: the first has already marked the panel as saved, so
    // one request goes out.
    result->onSave(nullptr, 0);
    result->onSave(nullptr, 0);
    const std::vector<Bytes> saves = sent("NET_SIC_save_attack_process", 1);
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_EQ(saves[0].size(), 16u);
    // 1 asks for a save, where the record list sends 0 to delete. The opponent's infoTime in the
    // second word names the battle.
    EXPECT_EQ(i32(saves[0], 8), 1);
    EXPECT_EQ(static_cast<uint32_t>(i32(saves[0], 12)), data.infoTime.value());
    EXPECT_TRUE(result->saved());
    EXPECT_EQ(textOf(result->saveText()), "saved");
    EXPECT_EQ(records->attackRefresh(), 1);
    EXPECT_GT(server.requests().size(), before);

    // Other opponents' battles are not kept: neither sign.
    OpponentData generated = village();
    generated.playerKind = 3;
    view = enter(generated);
    result = openResult(view);
    result->updateButtons();
    EXPECT_FALSE(result->waitNotice()->isVisible());
    EXPECT_FALSE(result->saveButton()->isVisible());
}

TEST_F(ResultTest, WithoutAConnectionTheSaveDoesNotCount) {
    CombatView* view = enter(village());
    BattleResultLayer* result = openResult(view);
    ASSERT_NE(result, nullptr);
    // An empty list leaves the refresh mark at 0, so a mark seen after the save could come from
    // nothing but the save.
    answerList("NET_SIS_get_attack_process", {});
    ASSERT_EQ(records->attackRefresh(), 0);
    server.dropClient();
    // The drop happens on the server's side and reaches the client with a delay, so the test waits
    // for it before it saves.
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    result->onSave(nullptr, 0);
    EXPECT_FALSE(result->saved());
    EXPECT_EQ(records->attackRefresh(), 0) << "no replay to fetch";
}

TEST_F(ResultTest, ATenthSavedReplayOpensTheFullBoxWhichLeadsToTheListInDeleteMode) {
    std::vector<BattleRecordSummary> saved;
    for (int i = 0; i < 10; ++i) saved.push_back(summaryAt(tagDWORDTime(2013, 5, 1 + i, 8, 0, 0)));
    answerList("NET_SIS_get_attack_process", saved);
    ASSERT_EQ(records->attackRecords().size(), 10u);
    CombatView* view = enter(village());
    BattleResultLayer* result = openResult(view);
    ASSERT_NE(result, nullptr);
    const size_t before = server.requests().size();
    result->onSave(nullptr, 0);
    frames->step();
    EXPECT_FALSE(result->saved());
    EXPECT_EQ(server.requests().size(), before) << "nothing sent";
    auto* box = dynamic_cast<FullMsgbox*>(findPopup("FullMsgbox", view));
    ASSERT_NE(box, nullptr);

    ASSERT_EQ(sharedBattleRecords, nullptr) << "no village has made the list yet";
    // With no shared list made yet, the box has to make one itself, put it on the battle's view in
    // delete mode and close behind it.
    box->onGotoDel(nullptr, 0);
    frames->step();
    ASSERT_NE(sharedBattleRecords, nullptr);
    EXPECT_EQ(sharedBattleRecords->getParent(), view);
    EXPECT_TRUE(sharedBattleRecords->deleteMode());
    EXPECT_FALSE(sharedBattleRecords->defenceShown());
    EXPECT_EQ(findPopup("FullMsgbox", view), nullptr) << "closed";
}

TEST_F(ResultTest, TheWayHomeOpensOnlyAtTheEndThroughCloudsWithoutReturnButton) {
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    BattleResultLayer* early = openResult(view);
    ASSERT_NE(early, nullptr);
    early->onReturn(nullptr, 0);
    frames->step();
    EXPECT_EQ(director->getRunningScene(), static_cast<CCScene*>(battle))
        << "the battle has not ended";
    early->removeFromParentAndCleanup(true);

    view->startFight();
    // With team 2's units at 0 hit points the fight must end within the five seconds allowed. The
    // view then has a result panel of its own, and from that one the way home is open.
    for (const auto& [id, unit] : view->world().map().units())
        if (unit->team() == 2) unit->set_hp(0);
    ASSERT_TRUE(runUntilPhase(view, CombatView::kEnded, kFightFrame, 5.0f));
    BattleResultLayer* result = view->resultLayer();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->view(), view);
    result->onReturn(nullptr, 0);
    frames->step();
    auto* cloud = dynamic_cast<CloudScene*>(director->getRunningScene());
    ASSERT_NE(cloud, nullptr);
    EXPECT_FALSE(cloud->showsReturnButton());
}

}  // namespace
