/*
 * Runs the battle hub through its pages: the paid search, the door with the hunt, the open modes
 * and the contest behind it, and the campaign's chapters and stages. A test sets the player record
 * and the managers, taps a point or calls a handler, and reads the hub's nodes, the posted notices
 * and the requests sent. The door has four states, and a move ends when
 * completedAnimationSequenceNamed reports its sequence, which the tests call themselves. Game time
 * passes through advance, frames through the stepper. Derived fixtures add effects, stages and
 * door pages.
 */
#include "game/battle/BattleSearchLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCParticleSystem.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/CombatScene.h"
#include "game/battle/ContestMatchBtn.h"
#include "game/battle/HubPageEvents.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/battle/RefreshMatchNotice.h"
#include "game/battle/RefreshRouShanNotice.h"
#include "game/battle/StoreHouseLayer.h"
#include "game/battle/TranscriptPrompt.h"
#include "game/battle/installBattleScreens.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/RankStore.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/social/installSocialScreens.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/GainSoulProbability.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/battle/CombatViewFixture.h"
#include "tests/game/battle/HubBoxFixture.h"
#include "tests/game/battle/HubLayouts.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/heroes/HeroPanelLayouts.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/TouchInjector.h"
#include "tests/support/WaitUntil.h"
#include "tools/ccb_writer/LayoutText.h"
#include "tools/loopback/LoopbackContest.h"
#include "tools/loopback/LoopbackInstances.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Works for text and bitmap-font labels alike, as both are reached through the label protocol. A
// node that is no label or has no text gives a marker, which keeps it apart from a label whose
// text is empty.
std::string labelText(CCNode* node) {
    auto* label = dynamic_cast<CCLabelProtocol*>(node);
    return label && label->getString() ? label->getString() : "<none>";
}

// The hub read from its layouts over a running scene, the campaign table of
// tests/fixtures/config loaded; the player's lobby stands at 5.
class HubTest : public CombatViewTest {
protected:
    // The layouts have to be in the bundle before SetUp reads the hub from it, so they are written
    // on construction; derived fixtures add theirs the same way.
    HubTest() {
        const TempDir& bundle = sandbox.bundle();
        hub_layouts::writeHubLayouts([&bundle](const std::string& path, const std::string& bytes) {
            bundle.write("data/" + path, bytes);
        });
        bundle.write("data/layout/interface/tyjm.ccbi",
                     ccbwriter::compileLayoutText(msgbox_layouts::kCommonMsgbox));
        hub_boxes::writeBoxLayouts(bundle);
    }
    // The order matters: the tables are copied and loaded first, then the player and an instance
    // answer without stages are set, so that the hub finds its data when it is read and entered.
    void SetUp() override {
        CombatViewTest::SetUp();
        for (const char* file : {"InstanceGroupData.xml", "instanceData.xml", "meat_hill.xml",
                                 "open_meat_hill.xml", "open_yinglingdian.xml", "RandPlayer.xml"})
            fs::copy_file(fs::path(CONFIG_FIXTURE_DIR) / "config/table" / file,
                          sandbox.bundle().file("data/config/table") + "/" + file,
                          fs::copy_options::overwrite_existing);
        instanceData->load();
        armPlayer(5, {});
        deliver({instanceDataMessage({})});
        scene = CCScene::create();
        director->runWithScene(scene);
        CCBAnimationManager* animations = nullptr;
        hub = hub_layouts::readHub(&animations);
        ASSERT_NE(hub, nullptr);
        // The fixture holds a reference of its own, because some tests take the hub off the scene
        // and put it back; with the scene's reference alone the first removal could free it.
        hub->retain();
        hub->setAnimationManager(animations);
        if (animations) {
            animations->retain();
            // The manager reports a finished sequence to its delegate, which is how the hub learns
            // that the door has stopped moving.
            animations->setDelegate(hub);
        }
        scene->addChild(hub);
        frames->step();
        touches.emplace(director->getOpenGLView());
    }
    // Undoes SetUp in an order that leaves no pointer to a freed object: the manager forgets its
    // delegate before the hub goes, and the manager's own reference is given back after the hub's.
    // The empty scene and two frames then let the test's last scene go before the base class tears
    // down.
    void TearDown() override {
        touches.reset();
        if (hub) {
            CCBAnimationManager* animations = hub->animationManager();
            if (animations) animations->setDelegate(nullptr);
            hub->removeFromParentAndCleanup(true);
            hub->release();
            if (animations) animations->release();
        }
        director->replaceScene(CCScene::create());
        frames->step(2);
        CombatViewTest::TearDown();
    }

    void tap(const CCPoint& point) {
        touches->tap(0, point);
        frames->step();
    }
    CommonMsgbox* warning() const {
        return dynamic_cast<CommonMsgbox*>(hub->getChildByTag(CommonMsgbox::kLostDefenceTag));
    }

    CCScene* scene = nullptr;
    BattleSearchLayer* hub = nullptr;
    std::optional<TouchInjector> touches;
};

TEST_F(HubTest, ThePriceGrowsEveryThreeLobbyLevelsAndTurnsRedWhenShort) {
    struct Case {
        int16_t lobby;
        const char* price;
    };
    // The price rises by 80 with three levels more: 40 at level 2, 120 at 5, 200 at 8. The search
    // tests below run at level 5 and so reckon with 120.
    for (const Case& c : {Case{2, "40"}, Case{5, "120"}, Case{8, "200"}}) {
        armPlayer(c.lobby, {});
        hub->refresh();
        EXPECT_EQ(labelText(hub->searchPrice()), c.price) << c.lobby;
    }
    auto* price = dynamic_cast<CCLabelBMFont*>(hub->searchPrice());
    EXPECT_EQ(price->getColor().g, 0) << "no gold: red";
    giveGoldAndCamps(1000, 0);
    hub->refresh();
    EXPECT_EQ(price->getColor().g, 255);
}

TEST_F(HubTest, UnderProtectionTheSearchAsksFirstAndOnlyItsOwnOkSearches) {
    defence->set(localNow, 3600);
    tap(hub_layouts::kSearch);
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(defence->lostPending, 1);
    tap(msgbox_layouts::kCancel);
    EXPECT_EQ(warning(), nullptr);
    EXPECT_TRUE(defence->active()) << "Cancel keeps the protection";

    tap(hub_layouts::kSearch);
    tap(msgbox_layouts::kOk);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice gold_not_enough 0"}) << "no exchange offer";
    EXPECT_FALSE(ExchangeWaiter::instance()->holdsAction());

    giveGoldAndCamps(1000, 0);
    defence->set(localNow, 3600);
    // A box with the same tag and the same OK button, but on the scene and not on the hub. Its OK
    // must not count as the answer to the search's question, or an unrelated warning would spend
    // the player's gold.
    CommonMsgbox::show(scene, CommonMsgbox::kLostDefenceTag, "notice", "another");
    frames->step();
    tap(msgbox_layouts::kOk);
    EXPECT_FALSE(hub->request()->isBusy()) << "another box's OK starts nothing";
    EXPECT_EQ(ResourceMgr::instance()->gold(), 1000);

    defence->set(localNow, 3600);
    tap(hub_layouts::kSearch);
    tap(msgbox_layouts::kOk);
    // Paid at the OK itself: 880 are left before the server has answered the search.
    EXPECT_EQ(ResourceMgr::instance()->gold(), 1000 - 120);
    EXPECT_TRUE(hub->request()->isBusy());
    const std::vector<Bytes> searches = sent("NET_SIC_get_enemy_data", 1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(i32(searches[0], 8), 0) << "paid in gold";
    frames->step();
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);
}

// The exchange box holds the search at its price: once the shortfall is bought the search
// runs, paying that price.
TEST_F(HubTest, ASearchShortOfGoldOffersTheExchangeAndRunsAfterIt) {
    giveGoldAndCamps(100, 0);
    // The price is 120 and 100 are there, 20 short. With diamonds to exchange, the search is held
    // in the waiter and is neither charged nor sent.
    state->record().setI32At(PlayerRecord::kDiamonds, 500);
    tap(hub_layouts::kSearch);
    EXPECT_TRUE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_FALSE(hub->request()->isBusy());
    EXPECT_EQ(ResourceMgr::instance()->gold(), 100);

    // The test plays the purchase: it raises the gold to 150 and posts the result. The held search
    // then runs by itself and pays 120, leaving 30. The waiter must be empty afterwards, or a
    // later exchange could start the search again.
    giveGoldAndCamps(150, 0);
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    EXPECT_FALSE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_EQ(ResourceMgr::instance()->gold(), 150 - 120);
    const std::vector<Bytes> searches = sent("NET_SIC_get_enemy_data", 1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(i32(searches[0], 8), 0) << "paid in gold";
}

TEST_F(HubTest, TheDoorIgnoresTapsWhileItMoves) {
    tap(hub_layouts::kDoor);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpening);
    EXPECT_TRUE(hub->leftDoor()->isVisible());
    EXPECT_TRUE(hub->huntPage()->isVisible()) << "page 1";
    tap(hub_layouts::kDoor);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpening);
    // The door waits for the named end of its sequence and not for a length of time; until that
    // comes, taps leave the state as it is. Opening and closing end under names of their own.
    hub->completedAnimationSequenceNamed("open");
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpen);
    hub->onClickedExit(nullptr, 0);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosing);
    hub->completedAnimationSequenceNamed("close");
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosed);
    EXPECT_FALSE(hub->leftDoor()->isVisible());
    EXPECT_FALSE(hub->huntPage()->isVisible());
}

TEST_F(HubTest, ATouchDownOnADoorHalfClosesOnlyTheOpenDoor) {
    const CCPoint half(48, 50);
    tap(hub_layouts::kDoor);
    // The same point is pressed in three states: opening, open and closed. Only the open door
    // reacts, and it does so on the press itself, before the finger is lifted.
    touches->down(0, half);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpening) << "moving: nothing";
    touches->up(0, half);
    hub->completedAnimationSequenceNamed("open");
    touches->down(0, half);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosing) << "on the touch down";
    touches->up(0, half);
    hub->completedAnimationSequenceNamed("close");
    tap(half);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosed) << "closed: hidden halves";
}

// The stage map's controls take touches inside its window where the window is this frame.
TEST_F(HubTest, TheStageMapsTouchAreaFollowsItsWindowEveryFrame) {
    auto* stages = dynamic_cast<CCScrollView*>(hub->stageList());
    stages->setClippingToBounds(true);
    hub->showChapter(1);
    CCNode* button = hub->entranceNode()->item(0)->enterButton();
    frames->step();
    const CCRect before = dynamic_cast<CCTouchDelegate*>(button)->getTouchRect();
    EXPECT_TRUE(before.equals(stages->getViewRect()));
    // Moving the list moves the window in which its buttons may be touched. One frame later the
    // button's rectangle must be the new window; a rectangle stored once would leave buttons
    // reacting where the map no longer shows.
    stages->setPosition(CCPoint(10, 4));
    frames->step();
    const CCRect after = dynamic_cast<CCTouchDelegate*>(button)->getTouchRect();
    EXPECT_TRUE(after.equals(stages->getViewRect()));
    EXPECT_FALSE(after.equals(before));
}

TEST_F(HubTest, EachDoorOpensFromItsLobbyLevel) {
    using Click = void (BattleSearchLayer::*)(CCObject*, CCControlEvent);
    struct Case {
        int16_t lobby;
        Click door;
        bool contestOpen;
        const char* notice;  // null: the door opens; the contest's first asks for its list
    };
    // The hunt opens from lobby 4, the open modes and the contest from 5, and the contest needs
    // its own switch as well. Each missing condition has its own notice: level 4 gives
    // match_not_ready, level 5 with the switch off gives match_not_open.
    const Case cases[] = {
        {3, &BattleSearchLayer::onClickedOpen, true, "roshan_not_ready"},
        {4, &BattleSearchLayer::onClickedOpen, true, nullptr},
        {4, &BattleSearchLayer::onClickedOpenSP, true, "sp_not_ready"},
        {4, &BattleSearchLayer::onClickedOpenMatch, true, "match_not_ready"},
        {5, &BattleSearchLayer::onClickedOpenSP, true, nullptr},
        {5, &BattleSearchLayer::onClickedOpenMatch, false, "match_not_open"},
        {5, &BattleSearchLayer::onClickedOpenMatch, true, "asks for the list"},
    };
    for (const Case& c : cases) {
        events.clear();
        armPlayer(c.lobby, {});
        InstanceManager::instance()->setContestOpen(c.contestOpen);
        (hub->*c.door)(nullptr, 0);
        const Lines notices = events.named("Notice");
        if (c.door == &BattleSearchLayer::onClickedOpenMatch && c.contestOpen && c.lobby >= 5) {
            EXPECT_TRUE(notices.empty());
            EXPECT_EQ(sent("NET_SIC_get_contest_data", 1).size(), 1u);
            EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosed) << "until it arrives";
            continue;
        }
        if (c.notice) {
            EXPECT_EQ(notices, Lines{"Notice " + std::string(c.notice) + " 0"}) << c.lobby;
            EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosed) << c.notice;
            continue;
        }
        EXPECT_TRUE(notices.empty()) << c.lobby;
        EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpening) << c.lobby;
        // The opened door is taken through its whole cycle, since the next case has to start from
        // a closed one.
        hub->completedAnimationSequenceNamed("open");
        hub->onClickedExit(nullptr, 0);
        hub->completedAnimationSequenceNamed("close");
    }
}

TEST_F(HubTest, TheBattleCountShowsItsRefillAndSetsNoUnchangedLabel) {
    hub->update(0);
    EXPECT_EQ(labelText(hub->battleCount()), "5/5");
    EXPECT_EQ(labelText(hub->refillTime()), "N/A");
    GameEventBus::instance()->post(InstanceBattleStartedEvent());
    // A started battle takes one of five and sets the refill going. After 600 s there are 1200
    // left, so one battle takes 1800 s to come back. A full count has no refill to show, hence the
    // N/A before.
    advance(600);
    hub->update(0);
    EXPECT_EQ(labelText(hub->battleCount()), "4/5");
    EXPECT_EQ(labelText(hub->refillTime()), UIHelpers::formatDuration(1200));
    auto* count = dynamic_cast<CCLabelBMFont*>(hub->battleCount());
    const CCObject* letters =
        count->getChildren() ? count->getChildren()->objectAtIndex(0) : nullptr;
    hub->update(0);
    EXPECT_EQ(count->getChildren() ? count->getChildren()->objectAtIndex(0) : nullptr, letters)
        << "an unchanged text is not laid out again";
}

TEST_F(HubTest, AConfirmedStageLoadsItsInstanceThroughTheClouds) {
    GameEventBus::instance()->post(TranscriptConfirmEvent(1, 0));
    EXPECT_TRUE(hub->request()->isBusy());
    const std::vector<Bytes> starts = sent("NET_SIC_combat_inst", 1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(i32(starts[0], 8), 1);
    // A second confirmation during the load, here for stage 2, must not replace the stage being
    // loaded; the count of requests stays at one.
    GameEventBus::instance()->post(TranscriptConfirmEvent(2, 0));
    EXPECT_EQ(sent("NET_SIC_combat_inst").size(), 1u) << "ignored while loading";
}

TEST_F(HubTest, ThePromptBuysTheStageOrStartsTheContestBattle) {
    TranscriptPrompt* prompt = hub->transcriptPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), hub);
    state->record().setI32At(PlayerRecord::kDiamonds, 30);
    GameEventBus::instance()->post(ShowTranscriptPromptEvent(1, 0));
    EXPECT_TRUE(prompt->isVisible());
    prompt->onClickedOK(nullptr, 0);
    EXPECT_FALSE(prompt->isVisible());
    const std::vector<Bytes> starts = sent("NET_SIC_combat_inst", 1);
    ASSERT_EQ(starts.size(), 1u) << "the hub starts the bought stage";
    EXPECT_EQ(i32(starts[0], 8), 1);
}

TEST_F(HubTest, AContestBattleStartsOnlyWhileTheContestIsOpen) {
    InstanceManager::instance()->setContestOpen(false);
    // The event alone is refused while the contest is closed, although it names an opponent. Once
    // the contest is open the start comes through the prompt's OK instead, and the request carries
    // slot 2 and then opponent 501.
    GameEventBus::instance()->post(StartContestBattleEvent(501, 2, "rival"));
    EXPECT_FALSE(hub->request()->isBusy());
    InstanceManager::instance()->setContestOpen(true);
    state->record().setI32At(PlayerRecord::kDiamonds, 30);
    GameEventBus::instance()->post(ShowContestPromptEvent(501, 2, 1, "rival"));
    hub->transcriptPrompt()->onClickedOK(nullptr, 0);
    EXPECT_TRUE(hub->request()->isBusy());
    EXPECT_EQ(state->contestOpponentName, "rival");
    const std::vector<Bytes> begins = sent("NET_SIC_begin_contest", 1);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].size(), 16u);
    EXPECT_EQ(i32(begins[0], 8), 2) << "slot";
    EXPECT_EQ(i32(begins[0], 12), 501) << "opponent";
}

CCScene* plainVillage() {
    return CCScene::create();
}

TEST_F(HubTest, AFirstInstanceWaitsForTheServersAnswerWithoutARequest) {
    // The load is going to fail, and the clouds then need a village to lead to; a plain scene
    // serves as one. The maker is shared state, so it is taken back at the end of the test.
    VillageScene::setMaker(&plainVillage);
    hub->startInstance(1);
    EXPECT_TRUE(hub->request()->isBusy());
    frames->step();
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);
    EXPECT_TRUE(sent("NET_SIC_combat_inst").empty());
    // Steps of one second, at most 40, until the request gives up by itself; the bound keeps the
    // test from hanging. The five seconds of shorter frames after it let the clouds run to their
    // end, where no battle may appear.
    for (int i = 0; i < 40 && hub->request()->isBusy(); ++i) frames->stepBy(1.0f);
    EXPECT_FALSE(hub->request()->isBusy()) << "no answer ends the load";
    EXPECT_FALSE(hub->request()->lastResult());
    for (int i = 0; i < 10; ++i) frames->stepBy(0.5f);
    EXPECT_EQ(dynamic_cast<CombatScene*>(director->getRunningScene()), nullptr)
        << "the clouds end without a battle";
    VillageScene::setMaker(nullptr);
}

// The hub with its effect layouts, the hunt's chest and the channel's battle-button picture
// (channel 3, a 12 x 6 picture) in place. Each effect fades its one sprite in over a second.
class HubEffectsTest : public HubTest {
protected:
    // The fade serves as a clock: opacity 0 at the start, 255 from one second on. The channel's
    // picture is 12 x 6, a size that tells it from the box picture of the plain row. The channel
    // is set here so that it already holds when SetUp reads the hub.
    HubEffectsTest() {
        const char* const effect =
            "sequence 0 \"Default Timeline\" 1.0\nautoplay 0\nnode CCNode {\n"
            "  node CCSprite { spriteFrame displayFrame \"\" \"box.png\"\n"
            "    timeline 0 { animate byte opacity { key 0 1 0 key 1 1 255 } } }\n}\n";
        for (const char* layout :
             {"eff/eff_rs_sun.ccbi", "eff/eff_rs_selffx_02.ccbi", "layout/common/zdss_btn01.ccbi"})
            sandbox.bundle().write(std::string("data/") + layout,
                                   ccbwriter::compileLayoutText(effect));
        sandbox.bundle().write(
            "data/layout/common/zdss_storehouse01.ccbi",
            ccbwriter::compileLayoutText(
                "node StoreHouseLayer {\n  size contentSize 8 8 0\n"
                "  node CCControlButton root get_button { integer tag 1000 "
                "size preferedSize 8 8 0 }\n"
                "  node CCNode { integer tag 2000\n"
                "    node CCSprite root mIcon { }\n    node CCNode root mSfx { }\n  }\n}\n"));
        const std::vector<uint8_t> white(12 * 6 * 4, 255);
        sandbox.bundle().write("data/fb_btn.png", RgbaImage(12, 6, white).pngBytes());
        sandbox.bundle().write("data/config/client.xml",
                               "<client><row name='maxHarvestParNum' value='20'/>"
                               "<row name='battle_fb_battle_btn' value='box.png'/>"
                               "<row name='battle_fb_battle_btn_yq' value='fb_btn.png'/></client>");
        AccountPlatform::instance()->setChannelId(3);
    }
    void TearDown() override {
        HubTest::TearDown();
        // The channel belongs to a shared object and would otherwise carry over into later tests.
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
    }
    // The one sprite of the effect under a root.
    static CCSprite* effectSprite(CCNode* holder) {
        // More than one child would mean that an effect was added twice, so that gives null just
        // as an empty root does.
        if (!holder->getChildren() || holder->getChildrenCount() != 1) return nullptr;
        CCNode* effect = static_cast<CCNode*>(holder->getChildren()->objectAtIndex(0));
        return effect->getChildren()
                   ? dynamic_cast<CCSprite*>(effect->getChildren()->objectAtIndex(0))
                   : nullptr;
    }
};

TEST_F(HubEffectsTest, EffectsLoadUnderTheirRootsAndReplayFromTheStartWhenShownAgain) {
    const std::vector<CCNode*> roots = hub->effectRoots();
    ASSERT_EQ(roots.size(), 5u);
    for (CCNode* root : roots) ASSERT_NE(effectSprite(root), nullptr);
    CCNode* chestRoot = hub->chestRoot();
    ASSERT_EQ(chestRoot->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<StoreHouseLayer*>(chestRoot->getChildren()->objectAtIndex(0)), nullptr);

    // Three frames make 1.5 s, past the one second of the fade, so each sprite has reached its
    // last key.
    for (int i = 0; i < 3; ++i) frames->stepBy(0.5f);
    for (CCNode* root : roots) EXPECT_EQ(effectSprite(root)->getOpacity(), 255);
    auto* particles =
        dynamic_cast<CCParticleSystem*>(hub->huntPicture()->getChildren()->objectAtIndex(0));
    particles->stopSystem();

    // Taken off without cleanup and added again, as on closing and reopening the hub. Entering
    // must rewind the effects to opacity 0 and start the stopped particles; without the rewind a
    // second showing would begin with the finished picture.
    hub->removeFromParentAndCleanup(false);
    scene->addChild(hub);
    for (CCNode* root : roots) EXPECT_EQ(effectSprite(root)->getOpacity(), 0);
    EXPECT_TRUE(particles->isActive());
}

TEST_F(HubEffectsTest, BattleButtonsTakeTheChannelsPictureAsNormalAndHighlightedBackground) {
    hub->showChapter(1);
    CCControlButton* buttons[] = {dynamic_cast<CCControlButton*>(hub->huntButton()),
                                  dynamic_cast<CCControlButton*>(hub->ownCardBattle()),
                                  hub->entranceNode()->item(0)->enterButton()};
    for (CCControlButton* button : buttons) {
        CCScale9Sprite* normal = button->getBackgroundSpriteForState(CCControlStateNormal);
        CCScale9Sprite* highlighted =
            button->getBackgroundSpriteForState(CCControlStateHighlighted);
        ASSERT_NE(normal, nullptr);
        EXPECT_NE(highlighted, normal) << "a sprite of its own";
        EXPECT_TRUE(normal->getImageSize().equals(CCSize(12, 6)));
        EXPECT_TRUE(highlighted->getImageSize().equals(CCSize(12, 6)));
    }
}

// The effects start their timelines as they are read; a hub dropped off the scene, shown or
// never shown, must still free them with their managers.
TEST_F(HubEffectsTest, ADroppedHubFreesItsEffectsWhetherShownOrNot) {
    for (const bool shown : {false, true}) {
        BattleSearchLayer* dropped = hub_layouts::readHub();
        ASSERT_NE(dropped, nullptr);
        dropped->retain();
        if (shown) {
            scene->addChild(dropped);
            frames->step();
            dropped->removeFromParentAndCleanup(false);
        }
        std::vector<CCNode*> effects;
        const std::vector<CCNode*> roots = dropped->effectRoots();
        // The test takes a reference to each effect so that it can still count them once the hub
        // is gone. After the release and a frame, a count of 1 is the test's own; a higher one
        // would mean that something, such as a running timeline, still holds the effect.
        for (CCNode* root : {roots.at(0), roots.at(3), roots.at(4), dropped->chestRoot()}) {
            effects.push_back(static_cast<CCNode*>(root->getChildren()->objectAtIndex(0)));
            effects.back()->retain();
        }
        dropped->release();
        frames->step();
        for (CCNode* effect : effects) {
            EXPECT_EQ(effect->retainCount(), 1u) << "held by nothing else; shown " << shown;
            effect->release();
        }
    }
}

// Chapters and stages: group 1 of seven stages (1 to 7), group 2 of eleven (8 to 18) opened
// by two stars of group 1, group 3 closed by its row whatever its stars.
class HubStagesTest : public HubTest {
protected:
    // Amounts are built from the id so that a label tells its stage: stage 2 gives 20 gold, 2 wood
    // and 102 meat. Stage 3 alone asks for lobby 6, one above the player's. The instance data are
    // cleared and loaded again because the base SetUp has already read other tables. The answer
    // then gives stage 1 three stars and no loot, enough for the two stars that group 2 asks of
    // group 1.
    void SetUp() override {
        HubTest::SetUp();
        std::string stages = "<root>\n";
        for (int id = 1; id <= 18; ++id)
            stages += "<row id='" + std::to_string(id) + "' instance_group='" +
                      std::to_string(id <= 7 ? 1 : 2) + "' title='S" + std::to_string(id) +
                      "' glod='" + std::to_string(10 * id) + "' wood='" + std::to_string(id) +
                      "' meat='" + std::to_string(100 + id) + "'" +
                      (id == 3 ? " lobby_level='6' lobby_level_cue='lobby six'" : "") + "/>\n";
        const TempDir& bundle = sandbox.bundle();
        bundle.write("data/config/table/instanceData.xml", stages + "</root>\n");
        bundle.write("data/config/table/InstanceGroupData.xml",
                     "<root><row id='1' award_star='2' open_close='1' gold='100'/>\n<row id='2' "
                     "open_group='1' open_star='2' open_close='1'/>\n"
                     "<row id='3' open_close='2'/></root>\n");
        bundle.write("data/config/string/_index.xml",
                     "<files><file name='notices'/><file name='hub'/></files>");
        bundle.write("data/config/string/hub.xml",
                     "<strings><string name='group_disable' value='Needs %d stars'/>"
                     "<string name='group_disable2' value='Closed'/></strings>");
        StringTable::shared().clear();
        StringTable::shared().load();
        instanceData->clear();
        instanceData->load();
        deliver({instanceDataMessage({{1, 3, 0, 0, 0}})});
        tutorial.emplace();
        // The guide waits at a known chain, so a test can tell whether a tap has moved it on.
        guide_scripts::load(*tutorial, guide_scripts::waiting("lets-PVP"));
    }
    void TearDown() override {
        tutorial.reset();
        HubTest::TearDown();
    }
    InstEntranceNode* road() const { return hub->entranceNode(); }
    InstEnterItem* stage(int index) const { return road()->item(index); }

    std::optional<InstructionSystem> tutorial;
};

TEST_F(HubStagesTest, SevenStagesLeaveTheChestInTheEighthSlotAndElevenShowTen) {
    hub->showChapter(1);
    // Seven stages in ten slots: slots 0 to 6 show, and the chest takes the place of slot 7, the
    // first free one. Road marks 1 to 7 show, so the road goes one slot past the last stage and
    // ends at the chest.
    for (int k = 0; k < InstEntranceNode::kItems; ++k) EXPECT_EQ(stage(k)->isVisible(), k < 7) << k;
    EXPECT_FALSE(road()->roadMark(0)->isVisible());
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(road()->roadMark(k)->isVisible(), k <= 7) << k;
    EXPECT_TRUE(road()->rewardRoot()->getPosition().equals(stage(7)->getPosition()));
    EXPECT_TRUE(hub->stageList()->isVisible());
    EXPECT_FALSE(hub->chapterList()->isVisible());

    // Group 2 has eleven stages, 8 to 18, and the ten slots show 8 to 17; the last gets none. The
    // chapter shown is also written to the user defaults, where a hub read later finds it.
    hub->showChapter(2);
    for (int k = 0; k < InstEntranceNode::kItems; ++k) {
        EXPECT_TRUE(stage(k)->isVisible());
        EXPECT_EQ(stage(k)->instanceId(), 8 + k);
    }
    EXPECT_TRUE(road()->roadMark(10)->isVisible());
    EXPECT_TRUE(road()->rewardRoot()->getPosition().equals(CCPoint(90, 30)))
        << "all ten filled: the chest's own place";
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("GroupRecord", 0), 2);
}

// A village scene whose UI root holds the hub, as the village opens it.
class HubVillage : public CCScene, public VillageScene {
public:
    static HubVillage* create() {
        auto* scene = new HubVillage();
        scene->init();
        scene->autorelease();
        return scene;
    }
    bool init() override {
        if (!CCScene::init()) return false;
        m_root = CCLayer::create();
        addChild(m_root);
        return true;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    // A plain pointer is enough, since the scene owns the root as its child and the two live
    // equally long.
    CCLayer* m_root = nullptr;
};

// The guide names the shown chapter's entries by index, none past the stages it shows, and the
// chapter cells by group.
TEST_F(HubStagesTest, TheGuideNamesTheShownChaptersEntriesAndNoneOutsideThem) {
    HubVillage* village = HubVillage::create();
    director->replaceScene(village);
    frames->step();
    // The guide looks for the hub under the village's UI root, so the hub moves there from the
    // plain scene of SetUp. The guide's screens are emptied before the battle screens are
    // installed, so the names are answered by these alone.
    hub->removeFromParentAndCleanup(false);
    village->uiRoot()->addChild(hub);
    tutorial->setScreens({});
    installBattleScreens();
    hub->refreshLists();
    EXPECT_EQ(tutorial->uiNode("select-chapter-1"), hub->chapterNode()->itemOf(1));
    EXPECT_NE(tutorial->uiNode("select-chapter-1"), nullptr);
    hub->showChapter(1);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(tutorial->uiNode("select-instance-" + std::to_string(k)),
                  stage(k)->selectButton())
            << k;
        EXPECT_EQ(tutorial->uiNode("fight-instance-" + std::to_string(k)), stage(k)->enterButton())
            << k;
    }
    // Indexes just past the seven stages, past the ten slots and below zero, and a group the table
    // lacks: each must give null and not a hidden or neighbouring button.
    for (const char* name : {"select-instance-7", "fight-instance-9", "select-instance-10",
                             "fight-instance--1", "select-chapter-99"})
        EXPECT_EQ(tutorial->uiNode(name), nullptr) << name;
}

TEST_F(HubStagesTest, AChapterClosedByItsRowShowsTheSecondNoticeWhateverItsStars) {
    // Group 3 has open_close 2 in its row, so its notice is the one without a number. Group 2 puts
    // its open_star, 2, into the text's %d, and the event shows this notice even though stage 1's
    // three stars have opened the group.
    GameEventBus::instance()->post(InstanceChapterDetailEvent(3));
    EXPECT_TRUE(hub->detailPanel()->isVisible());
    EXPECT_TRUE(hub->detailPage(2)->isVisible());
    EXPECT_EQ(labelText(hub->chapterWarning()), "Closed");
    GameEventBus::instance()->post(InstanceChapterDetailEvent(2));
    EXPECT_EQ(labelText(hub->chapterWarning()), "Needs 2 stars");
    StringTable::shared().clear();
    // The text now has %s and %n where %d is expected. Used as a format it would read and write
    // through arguments that were not passed, so it must come out character for character.
    sandbox.bundle().write("data/config/string/hub.xml",
                           "<strings><string name='group_disable' value='%s%n'/></strings>");
    StringTable::shared().load();
    GameEventBus::instance()->post(InstanceChapterDetailEvent(2));
    EXPECT_EQ(labelText(hub->chapterWarning()), "%s%n")
        << "another text is shown, never used as a format";
}

// A chapter's picture is the file its string-table text names; a key the table lacks names
// none: the cell shows no picture, and no file is asked for under the table's not-found text.
TEST_F(HubStagesTest, AChapterWhosePictureKeyIsMissingShowsNoPictureAndAsksForNoFile) {
    const std::vector<uint8_t> white(12 * 6 * 4, 255);
    sandbox.bundle().write("data/chapter_two.png", RgbaImage(12, 6, white).pngBytes());
    StringTable::shared().clear();
    // The key of group 2 alone is written, so group 1 is the cell without a picture, and one list
    // shows both cases.
    sandbox.bundle().write("data/config/string/hub.xml",
                           "<strings><string name='chapter_2' value='chapter_two.png'/></strings>");
    StringTable::shared().load();
    hub->refreshLists();
    EXPECT_EQ(hub->chapterNode()->itemOf(1)->icon()->getTexture(), nullptr);
    EXPECT_NE(hub->chapterNode()->itemOf(2)->icon()->getTexture(), nullptr);
    for (const FileSandbox::Alert& alert : sandbox.alerts())
        EXPECT_EQ(alert.message.find("not found in string table"), std::string::npos)
            << alert.message;
}

TEST_F(HubStagesTest, ChapterCellsOpenTheirStagesOrTellWhyNot) {
    hub->refreshLists();
    ChapterItem* second = hub->chapterNode()->itemOf(2);
    ASSERT_NE(second, nullptr);
    second->onClickedEnter(nullptr, 0);
    EXPECT_EQ(hub->currentChapter(), 2) << "three stars in group 1 open it";
    EXPECT_TRUE(hub->stageList()->isVisible());
    hub->chapterNode()->itemOf(3)->onClickedEnter(nullptr, 0);
    EXPECT_EQ(hub->currentChapter(), 2) << "closed: its notice instead";
    EXPECT_TRUE(hub->detailPage(2)->isVisible());
    // Leaving the stages sets the chapter to -1, brings the list back and closes the notice left
    // open by group 3.
    road()->onClickedExit(nullptr, 0);
    EXPECT_EQ(hub->currentChapter(), -1);
    EXPECT_TRUE(hub->chapterList()->isVisible());
    EXPECT_FALSE(hub->detailPanel()->isVisible());
}

// A hub just read shows the chapter list scrolled to the saved chapter: its cells are found
// before they are first filled. The cells stand at y 45, 30 and 15 of a 60-high content in a
// 40-high view, so offsets run from -20 (the top) to 0 (the bottom).
TEST_F(HubStagesTest, TheFirstChapterListIsCentredOnTheSavedChapter) {
    struct Case {
        int32_t saved;
        float offset;
        const char* why;
    };
    // The offset wanted is half the view less the cell's y: 20 - 30 = -10 for the second cell. The
    // first gives 20 - 45 = -25 and is held at -20; the third gives 20 - 15 = 5 and is held at 0.
    // Without a saved or known group the list stays at its top.
    const Case cases[] = {
        {0, -20, "no chapter saved: the top"},
        {2, -10, "the second cell in the middle of the view"},
        {1, -20, "the first cell: never past the top"},
        {3, 0, "the last cell: never past the bottom"},
        {99, -20, "a group the table lacks: the top"},
    };
    for (const Case& c : cases) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey("GroupRecord", c.saved);
        CCBAnimationManager* animations = nullptr;
        BattleSearchLayer* fresh = hub_layouts::readHub(&animations);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->chapterList()->getContentOffset().y, c.offset) << c.why;
    }
}

TEST_F(HubStagesTest, AStageTappedTwiceIsDeselectedAndHidesThePad) {
    hub->showChapter(1);
    // Slot 1 is stage 2, which the server's answer did not mention, so the loot is that of its
    // row. Stage 1 came in the answer with nothing left, and that 0 wins over the 101 meat of its
    // row.
    stage(1)->onClickedSel(nullptr, 0);
    EXPECT_TRUE(stage(1)->selected());
    EXPECT_TRUE(hub->detailPanel()->isVisible());
    EXPECT_EQ(labelText(hub->stageMeat()), "102") << "the loot still held: meat";
    EXPECT_EQ(labelText(hub->stageGold()), "20") << "gold";
    EXPECT_EQ(labelText(hub->stageWood()), "2") << "wood";
    stage(0)->onClickedSel(nullptr, 0);
    EXPECT_FALSE(stage(1)->selected()) << "another stage takes the selection";
    EXPECT_EQ(labelText(hub->stageMeat()), "0") << "stage 1 as the server sent it";
    stage(0)->onClickedSel(nullptr, 0);
    EXPECT_FALSE(stage(0)->selected());
    EXPECT_FALSE(hub->detailPanel()->isVisible());
}

TEST_F(HubStagesTest, AStageAboveTheLobbyOnlyShowsItsCue) {
    hub->showChapter(1);
    // Slot 2 is stage 3, which asks for lobby 6 while the player has 5. The tap gives the row's
    // own text as the notice and must not move the guide on.
    stage(2)->onClickedSel(nullptr, 0);
    EXPECT_FALSE(stage(2)->selected());
    EXPECT_FALSE(hub->detailPanel()->isVisible());
    EXPECT_EQ(events.named("Notice"), Lines{"Notice lobby six 0"});
    EXPECT_EQ(guide_scripts::chainNames(*tutorial), Lines{"lets-PVP"});
}

TEST_F(HubStagesTest, ATakenAwardShowsTheOpenChestAndNoAmounts) {
    hub->showChapter(1);
    RewardBtn* chest = road()->chest();
    ASSERT_NE(chest, nullptr);
    // The amount is the 100 gold of the group's row. Once the server has reported the award as
    // taken, the same chest gives a notice and shows 0.
    chest->onClickedThis(nullptr, 0);
    EXPECT_EQ(labelText(hub->groupRewardAmount()), "100");
    EXPECT_TRUE(hub->groupRewardAmount()->isVisible());
    deliver({wordMessage("NET_SIS_set_inst_group_award_id", 2)});
    hub->showChapter(1);
    chest->onClickedThis(nullptr, 0);
    EXPECT_EQ(events.named("Notice").back(), "Notice group_reward_empty 0");
    EXPECT_EQ(labelText(hub->groupRewardAmount()), "0");
}

// The door pages of the hub at lobby 5: the hunt of stage 6 (500 meat in its row), the contest
// list of the loopback server, the hub's texts, the soul glows' layouts and the soul offer.
class HubPagesTest : public HubTest {
protected:
    // Friday 2013-05-10 12:00 to the Monday after, 11:00: an hour before the hunt opens.
    static constexpr uint32_t kToHourBeforeHunt = 3 * 86400 - 3600;

    HubPagesTest() {
        const TempDir& bundle = sandbox.bundle();
        bundle.write("data/config/string/_index.xml",
                     "<files><file name='notices'/><file name='pages'/></files>");
        writeTexts("%d h");
        const std::string empty = ccbwriter::compileLayoutText("node CCNode { }\n");
        bundle.write("data/layout/interface/eff_icon_bluesoul.ccbi", empty);
        bundle.write("data/layout/interface/eff_icon_pureplesoul.ccbi", empty);
        bundle.write("data/layout/interface/psychebargain.ccbi",
                     ccbwriter::compileLayoutText(heroPanelLayouts::soulDropOffer()));
    }
    void SetUp() override {
        HubTest::SetUp();
        ranks.emplace();
        // Read again so that the table holds the page texts written by the constructor; a test
        // that changes a text later has to clear and load in the same way.
        StringTable::shared().clear();
        StringTable::shared().load();
        // The score button opens the social screens' ranking board.
        treasures.emplace();
        installSocialScreens();
    }
    // The openers go first, because the screens behind them are tied to the treasure manager; the
    // managers then go in the reverse order of their making, and the base last.
    void TearDown() override {
        resetScreenOpeners();
        treasures.reset();
        ranks.reset();
        HubTest::TearDown();
    }
    void writeTexts(const std::string& hours) {
        sandbox.bundle().write(
            "data/config/string/pages.xml",
            "<strings><string name='roshan_notice_time' value='" + hours +
                "'/><string name='roshan_notice_time_less' value='under an hour'/>"
                "<string name='roshan_notice_close' value='closed'/></strings>");
    }
    // Stage 6 stands for the hunt and carries its remaining meat. The time and the switch go into
    // the record before the answer is delivered, so they are there when the answer is read.
    void huntAt(int32_t meat, bool open) {
        // Today's hunt: the instance data reads its time and switch from the record.
        state->record().setTimeAt(PlayerRecord::kMeatHillTime, localNow);
        state->record().setI32At(PlayerRecord::kMeatHillSwitch, open ? 1 : 0);
        deliver({instanceDataMessage({{6, 0, 0, 0, meat}})});
    }
    Bytes contestList() {
        std::vector<Bytes> answered;
        contest.answer(messageId("NET_SIC_get_contest_data"), answered);
        return answered.at(0);
    }
    // The contest cards 2 to 5: the own card is the first.
    ContestMatchBtn* card(int k) const { return hub->contestCard(static_cast<size_t>(k - 2)); }
    static bool shown(CCNode* node) { return node->isVisible(); }
    static bool grey(CCNode* node) {
        return dynamic_cast<CCGrayScaleProtocol*>(node)->isGrayScale();
    }

    std::optional<RankStore> ranks;
    std::optional<TreasureManager> treasures;  // the social screens give it their popups
    LoopbackContest contest;
};

TEST_F(HubPagesTest, TheHuntButtonsFollowTheHuntsStateAndMeat) {
    struct Case {
        const char* what;
        bool open;
        int32_t meat;
        bool refreshed;
        bool paid;
        int16_t lobby;
        bool hunt, centred, greyed, refresh, openButton;
    };
    // A hunt of 500 meat counts as hunted at 200. The refresh button then joins it and the hunt
    // button leaves the centre, x 48 of a window 96 wide, unless the refresh is used up or the
    // lobby is below 5. A closed hunt gives way to the open button at lobby 5; once paid for, its
    // button is back and not grey, and below 5 it stays in the centre, grey.
    const Case cases[] = {
        {"open with its full meat", true, 500, false, false, 5, true, true, false, false, false},
        {"open and hunted", true, 200, false, false, 5, true, false, false, true, false},
        {"open, hunted and refreshed", true, 200, true, false, 5, true, true, false, false, false},
        {"open and hunted below lobby 5", true, 200, false, false, 4, true, true, false, false,
         false},
        {"closed and paid", false, 200, false, true, 5, true, true, false, false, false},
        {"closed below lobby 5", false, 200, false, false, 4, true, true, true, false, false},
        {"closed", false, 200, false, false, 5, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        armPlayer(c.lobby, {});
        huntAt(c.meat, c.open);
        // A time of now means that the refresh or the opening was paid for in the current week, 0
        // that it was not. Both are written in each case, so nothing carries over from the one
        // before.
        state->record().setU32At(PlayerRecord::kMeatHillRefreshTime,
                                 c.refreshed ? localNow.value() : 0);
        state->record().setU32At(PlayerRecord::kMeatHillOpenTime, c.paid ? localNow.value() : 0);
        hub->update(0);
        CCNode* hunt = hub->huntButton();
        EXPECT_EQ(hunt->isVisible(), c.hunt) << c.what;
        EXPECT_EQ(hunt->getPositionX(), c.centred ? 48.0f : hub_layouts::kHunt.x) << c.what;
        EXPECT_EQ(grey(hub->huntButton()), c.greyed) << c.what;
        EXPECT_EQ(shown(hub->huntRefreshButton()), c.refresh) << c.what;
        EXPECT_EQ(shown(hub->huntOpenButton()), c.openButton) << c.what;
        EXPECT_EQ(shown(hub->huntPicture()), c.open) << c.what;
    }
}

TEST_F(HubPagesTest, TheHuntNoticeCountsWholeHoursAndNeverFormatsAnotherText) {
    huntAt(500, false);
    // Leaves 3600 s, exactly one whole hour. One second more leaves 3599 s and no whole hour,
    // which calls for the text without a number instead of a count of 0.
    advance(kToHourBeforeHunt);
    hub->update(0);
    EXPECT_EQ(labelText(hub->huntNotice()), "1 h") << "3600 s";
    EXPECT_EQ(dynamic_cast<CCRGBAProtocol*>(hub->huntNotice())->getColor().g, 0) << "closed: red";

    StringTable::shared().clear();
    writeTexts("%s%n");
    StringTable::shared().load();
    hub->update(0);
    EXPECT_EQ(labelText(hub->huntNotice()), "%s%n") << "shown as it stands";

    advance(1);
    hub->update(0);
    EXPECT_EQ(labelText(hub->huntNotice()), "under an hour") << "3599 s";
}

TEST_F(HubPagesTest, WithoutItsRowTheHuntShowsNoMeatAndItsButtonDoesNothing) {
    // Nothing has been delivered for stage 6 yet. onEnter is called directly to have the page
    // filled again; the button must then neither send a request nor give a notice.
    armPlayer(4, {});
    hub->onEnter();
    EXPECT_EQ(labelText(hub->huntMeatText()), "");
    hub->onClickedRoshan(nullptr, 0);
    EXPECT_TRUE(sent("NET_SIC_combat_meat_hill").empty());
    EXPECT_TRUE(events.named("Notice").empty());

    armPlayer(5, {});
    huntAt(200, true);
    EXPECT_EQ(labelText(hub->huntMeatText()), "200") << "the hunt's own meat once it was hunted";
    EXPECT_EQ(hub->shownRoshanMeat(), 200);
}

TEST_F(HubPagesTest, APaidRefreshReopensTheHuntADoorSecondLater) {
    huntAt(200, true);
    // The diamonds equal the price, so an amount that just suffices has to be accepted.
    state->record().setI32At(PlayerRecord::kRoshanRefreshPrice, 50);
    state->record().setI32At(PlayerRecord::kDiamonds, 50);
    hub->onClickedRoshanRefresh(nullptr, 0);
    auto* box = dynamic_cast<RefreshRouShanNotice*>(findPopup("RefreshRouShanNotice", scene));
    ASSERT_NE(box, nullptr) << "opened beside the hub";
    EXPECT_EQ(box->price(), 50);
    box->onRefreshOrOpen(nullptr, 0);
    EXPECT_EQ(sent("NET_SIC_refresh_meat_hill", 1).size(), 1u);
    // The meat is full again at once, but the door waits for the clock: an update in the same
    // second leaves it closed, and one a second later opens it. With the refresh used up, another
    // click opens no box.
    EXPECT_EQ(labelText(hub->huntMeatText()), "500") << "the full meat of the refreshed hunt";
    hub->update(0);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosed);
    advance(1);
    hub->update(0);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpening) << "re-opened 1 s on";

    hub->onClickedRoshanRefresh(nullptr, 0);
    EXPECT_EQ(findPopup("RefreshRouShanNotice", scene), nullptr) << "one refresh a week";
}

TEST_F(HubPagesTest, ASideTapInAnOpenModeStartsItsBattleWithoutTakingACount) {
    tap(hub_layouts::kScourge);
    EXPECT_TRUE(sent("NET_SIC_combat_yinglingdian").empty()) << "closed";
    EXPECT_TRUE(grey(hub->scourgeButton()));
    // The server's message opens the modes; until then the button is grey and a tap sends nothing.
    // The battle's request carries the side, and the battle count stays as it was, unlike after a
    // campaign battle.
    deliver({wordMessage("NET_SIS_yinglingdian_act_notify", 1)});
    frames->step();
    EXPECT_FALSE(grey(hub->scourgeButton()));
    const int32_t battles = InstanceManager::instance()->battleCount();
    tap(hub_layouts::kSentinel);
    const std::vector<Bytes> starts = sent("NET_SIC_combat_yinglingdian", 1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(i32(starts[0], 8), 2) << "the Sentinel";
    EXPECT_TRUE(hub->request()->isBusy());
    EXPECT_EQ(InstanceManager::instance()->battleCount(), battles);
    frames->step();
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);
}

TEST_F(HubPagesTest, TheContestDoorAsksOnceAndTheListFillsTheCards) {
    InstanceManager::instance()->setContestOpen(true);
    state->record().setI32At(PlayerRecord::kContestRanking, 17);
    tap(hub_layouts::kContestDoor);
    // The second tap finds the first request pending. The door stays closed until the list is
    // there, so it does not open on empty cards.
    tap(hub_layouts::kContestDoor);
    EXPECT_EQ(sent("NET_SIC_get_contest_data", 1).size(), 1u) << "asked once";
    EXPECT_TRUE(hub->contestRequested());
    EXPECT_EQ(labelText(hub->worldRanking()), "17");
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosed);

    deliver({contestList()});
    EXPECT_FALSE(hub->contestRequested());
    ASSERT_EQ(hub->contestEntries().size(), 5u);
    // The first four of the five entries go to cards 2 to 5: card 2 has Rival 1 in slot 0, card 5
    // has Rival 4 in slot 3. The fifth entry, Rival 5, fills the own card.
    for (int k = 2; k <= 5; ++k) {
        ASSERT_NE(card(k), nullptr);
        EXPECT_EQ(card(k)->opponentName(), "Rival " + std::to_string(k - 1));
        EXPECT_EQ(card(k)->slot(), k - 2);
    }
    EXPECT_EQ(labelText(hub->ownCardName()), "Rival 5");
    EXPECT_TRUE(shown(hub->ownCardStar(2)) && shown(hub->ownCardPerfect()) &&
                grey(hub->ownCardBattle()))
        << "three stars";
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpening);

    hub->onPlayer1(nullptr, 0);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice match_not_impact 0"});
    card(2)->onPlayer(nullptr, 0);
    const std::vector<Bytes> begins = sent("NET_SIC_begin_contest", 1);
    ASSERT_EQ(begins.size(), 1u) << "no stars: the battle begins";
    EXPECT_EQ(begins[0].size(), 16u);
    EXPECT_EQ(i32(begins[0], 8), 0);
    EXPECT_EQ(static_cast<uint32_t>(i32(begins[0], 12)), card(2)->opponentId());
}

TEST_F(HubPagesTest, AListThatDidNotGoOutIsAskedAgain) {
    InstanceManager::instance()->setContestOpen(true);
    // With the session closed nothing goes out. A flag left set would make later taps look like
    // repeats of a pending request, and the door would not ask again.
    SimpleNetSession::instance()->close();
    hub->onClickedOpenMatch(nullptr, 0);
    EXPECT_FALSE(hub->contestRequested());
}

// The hub outlives a login: a new login empties its contest list, and the door asks the new
// login's server instead of showing the last login's opponents.
TEST_F(HubPagesTest, ANewLoginForgetsTheContestListAndTheDoorAsksAgain) {
    InstanceManager::instance()->setContestOpen(true);
    hub->onClickedOpenMatch(nullptr, 0);
    ASSERT_EQ(sent("NET_SIC_get_contest_data", 1).size(), 1u);
    deliver({contestList()});
    ASSERT_EQ(hub->contestEntries().size(), 5u);
    hub->close();
    frames->step();

    // The reset must empty the hub's list even though the hub is off the scene. The contest is
    // then marked open again and the hub put back, and the click has to ask, as there is no list
    // left to open the door with.
    InstanceManager::instance()->reset();
    EXPECT_TRUE(hub->contestEntries().empty());
    InstanceManager::instance()->setContestOpen(true);
    scene->addChild(hub);
    frames->step();
    hub->onClickedOpenMatch(nullptr, 0);
    EXPECT_EQ(sent("NET_SIC_get_contest_data", 2).size(), 2u) << "asked again";
    EXPECT_TRUE(hub->contestRequested());
}

// A list whose answer never comes is told at the time-out as the lost connection; a connection
// lost meanwhile ends it too. Either way it no longer holds the door: the next tap asks again.
TEST_F(HubPagesTest, AnUnansweredListEndsWithTheLostConnection) {
    InstanceManager::instance()->setContestOpen(true);
    hub->onClickedOpenMatch(nullptr, 0);
    ASSERT_EQ(sent("NET_SIC_get_contest_data", 1).size(), 1u);
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_TRUE(hub->contestRequested());
    frames->stepBy(2);
    EXPECT_FALSE(hub->contestRequested()) << "timed out";
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected()) << "the session closed";
    connect();
    hub->onClickedOpenMatch(nullptr, 0);
    EXPECT_EQ(sent("NET_SIC_get_contest_data", 2).size(), 2u);
    EXPECT_TRUE(hub->contestRequested());

    server.dropClient();
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    // The hub takes in the loss during these frames, so the flag falls without waiting for the
    // time-out.
    frames->step(2);
    EXPECT_FALSE(hub->contestRequested()) << "the connection was lost";
    connect();
    hub->onClickedOpenMatch(nullptr, 0);
    EXPECT_EQ(sent("NET_SIC_get_contest_data", 3).size(), 3u);
    deliver({contestList()});
    EXPECT_FALSE(hub->contestRequested());
    EXPECT_EQ(hub->contestEntries().size(), 5u);
}

TEST_F(HubPagesTest, TheChangeCostsMoreWithEachChangeUpToFiveUnits) {
    InstanceManager::instance()->setContestOpen(true);
    state->contestRefreshPrice = 10;
    struct Case {
        int32_t changes;
        int32_t diamonds;
        const char* price;  // null: short
    };
    // The price is the unit of 10 times one more than the changes made, with five as the highest
    // factor: 30 after 2 changes, 50 after 4 and still 50 after 9. 30 diamonds just pay for the
    // third change; 29 give the notice and no box.
    for (const Case& c : {Case{0, 10, "10"}, Case{2, 30, "30"}, Case{4, 50, "50"},
                          Case{9, 50, "50"}, Case{2, 29, nullptr}}) {
        events.clear();
        InstanceManager::instance()->setContestRefreshCount(c.changes);
        state->record().setI32At(PlayerRecord::kDiamonds, c.diamonds);
        hub->onClickedRefreshMatch(nullptr, 0);
        auto* box = dynamic_cast<RefreshMatchNotice*>(findPopup("RefreshMatchNotice", scene));
        if (!c.price) {
            EXPECT_EQ(events.named("Notice"), Lines{"Notice diam_not_enough 0"});
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr) << c.changes;
        EXPECT_EQ(labelText(box->cost()), c.price) << c.changes;
        // Closed and stepped once, so that findPopup cannot return this box in the next case.
        box->onClickedCancel(nullptr, 0);
        frames->step();
    }
}

TEST_F(HubPagesTest, AChangedListOpensTheDoorOnlyASecondAfterTheChange) {
    InstanceManager::instance()->setContestOpen(true);
    state->contestRefreshPrice = 10;
    state->record().setI32At(PlayerRecord::kDiamonds, 10);
    hub->onClickedOpenMatch(nullptr, 0);
    deliver({contestList()});
    hub->completedAnimationSequenceNamed("open");
    hub->onClickedRefreshMatch(nullptr, 0);
    auto* box = dynamic_cast<RefreshMatchNotice*>(findPopup("RefreshMatchNotice", scene));
    ASSERT_NE(box, nullptr);
    // The OK sends the request and shuts the door at the same time. The new list arrives with the
    // door closed but opens it only when the clock has moved on by a second; the update before
    // that leaves it shut.
    box->onClickedOK(nullptr, 0);
    EXPECT_EQ(sent("NET_SIC_contest_refresh", 1).size(), 1u);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosing);
    hub->completedAnimationSequenceNamed("close");
    deliver({contestList()});
    hub->update(0);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorClosed) << "the list waits";
    advance(1);
    hub->update(0);
    EXPECT_EQ(hub->doorState(), BattleSearchLayer::kDoorOpening);
}

TEST_F(HubPagesTest, TheScoreAsksForTheRankOnlyWhenNoneIsPending) {
    // One click in each state: with no rank asked for and with an answered one the button asks,
    // with a pending one it does not, which makes two requests. The last click leaves the state
    // pending again.
    for (uint8_t pending : {RankStore::kNone, RankStore::kPending, RankStore::kAnswered})
        (ranks->setRequestState(pending), hub->onClickedScore(nullptr, 0));
    EXPECT_EQ(sent("NET_SIC_get_contest_rank", 2).size(), 2u);
    EXPECT_EQ(ranks->requestState(), RankStore::kPending);
}

TEST_F(HubPagesTest, TheSoulButtonNeedsAHeroAboveQualityThreeAndGlowsForABoughtDrop) {
    hub->refresh();
    EXPECT_FALSE(shown(hub->soulButton()));
    heroes->addHero(12);
    // Quality 4 is the first above three and brings the button out. The bought drop adds the glow
    // as a child and its pulse as an action, both found under one tag, and the refresh event takes
    // the glow off again.
    heroes->findHero(12)->quality = 4;
    state->soulDropKind = 2;
    hub->refresh();
    CCNode* soul = hub->soulButton();
    EXPECT_TRUE(soul->isVisible());
    ASSERT_NE(soul->getChildByTag(BattleSearchLayer::kSoulGlowTag), nullptr);
    EXPECT_NE(soul->getActionByTag(BattleSearchLayer::kSoulGlowTag), nullptr) << "it pulses";
    GameEventBus::instance()->post(BattleHubRefreshEvent());
    EXPECT_EQ(soul->getChildByTag(BattleSearchLayer::kSoulGlowTag), nullptr);

    // While a bought drop is held the button answers with a notice; at kind 0 the same click opens
    // the offer.
    hub->onSoulBtn(nullptr, 0);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice purple_soul_notice 0"});
    state->soulDropKind = 0;
    hub->onSoulBtn(nullptr, 0);
    auto* offer = dynamic_cast<GainSoulProbability*>(findPopup("GainSoulProbability", scene));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isVisible());
}

TEST_F(HubPagesTest, ACueHidesOnceMoreThanTenSecondsHavePassed) {
    hub->onShowCue(nullptr, 0);
    ASSERT_TRUE(hub->cueShown());
    // The limit itself still counts as shown: the cue stays at 10 s and is gone at 11 s. The time
    // is taken from the game clock and not from the frame time, since update is given 0 here.
    advance(10);
    hub->update(0);
    EXPECT_TRUE(hub->cueShown()) << "10 s: it stays";
    advance(1);
    hub->update(0);
    EXPECT_FALSE(hub->cueShown()) << "11 s";
}

}  // namespace
