/*
 * Checks what the village view opens by itself: connection notices, the reward popup, guides, the
 * hero effect and tutorial hints, and finally the logout. A test enters a small village, sets the
 * state that a popup depends on, and then posts an event, steps frames or drops the connection.
 * The results are read from the view's children and from the tutorial's record of shown scripts.
 * The tutorial's state is shared by nearly all of this: an unfinished one starts its main script
 * on entering and holds hints back, so tests call finishTutorial() before they expect a hint and
 * again after one has started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "game/account/LogoScene.h"
#include "game/account/switchScene.h"
#include "game/data/HeroEvents.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ResourceMgr.h"
#include "game/data/TexturePackIndex.h"
#include "game/data/VisitStore.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/VillageEvents.h"
#include "game/foundation/hashName.h"
#include "game/guide/GuideLayerOne.h"
#include "game/guide/GuideLayerTwo.h"
#include "game/guide/installGuideScreens.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/heroes/HeroUpgradeEffectNode.h"
#include "game/social/AchieveHortationLayer.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/TouchesMonitor.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/GameViewPopups.h"
#include "game/village/ZeroLayer.h"
#include "game/world/hasBuildingInLevelRange.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/village/VillageEditTest.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int16_t kVillagePopupsLobbyKind = 1;
constexpr int16_t kWoodStorageKind = 6;

// Counts the CloseHeroUpgradeEvent posts while it lives.
struct CloseCounter {
    // The bus is given this object's address, so a counter must stay where it was built until its
    // destructor takes the subscription back.
    CloseCounter() {
        GameEventBus::instance()->subscribe(CloseHeroUpgradeEvent::kId, this,
                                            &CloseCounter::onClose);
    }
    ~CloseCounter() {
        GameEventBus::instance()->unsubscribe(CloseHeroUpgradeEvent::kId, this,
                                              &CloseCounter::onClose);
    }
    void onClose(const GameEvent&) { ++count; }
    int count = 0;
};

// The village with the popups it opens by itself: the message box, the achievement reward, the
// backfill guides and the hero upgrade effect read from plain layouts of their classes, and a
// tutorial of the test's own.
class VillagePopups : public VillageEditTest {
protected:
    // The tutorial is created and loaded before a test enters its village, because entering is
    // what starts the main script. That script stays on its step, so the tutorial keeps running
    // until finishTutorial() ends it.
    void SetUp() override {
        VillageEditTest::SetUp();
        tutorial.emplace();
        installGuideScreens();
        using namespace guide_scripts;
        load(*tutorial, staying("main") + passing("lets-upgrade-star") + passing("build-bfwz") +
                            passing("upgrade-wood-storage") + passing("buy-bingying"));
        idle.emplace();
        writeLayout("layout/interface/tyjm_xg.ccbi", R"(node CommonMsgboxEx {
  node CCLabelTTF root mTitle { fontName fontName "DejaVu Sans" text string "" }
  node CCLabelTTF root mContext { fontName fontName "DejaVu Sans" text string "" }
})");
        writeLayout("layout/interface/achievehortation.ccbi",
                    "node AchieveHortationLayer { node CCScrollView root mSV { } }");
        writeLayout("layout/interface/backfill_clew01.ccbi", "node GuideLayerTwo { }");
        writeLayout("layout/interface/backfill_clew02.ccbi", "node GuideLayerOne { }");
        // The effect fades the portrait in, then out; its end is the "over" sequence.
        writeLayout("layout/interface/heroremove.ccbi", R"(sequence 0 play 0.1 chain 1
sequence 1 over 0.1
autoplay 0
node HeroUpgradeEffectNode {
  node CCSprite root mIcon {
    timeline 1 { animate byte opacity { key 0 1 255  key 0.1 1 0 } }
  }
})");
        // Marks the barracks hint as already given, which keeps it out of the tests that enter a
        // village for other reasons. The test of that hint clears the flag again.
        CCUserDefault::sharedUserDefault()->setBoolForKey("hint-buy-bingying", true);
    }
    void TearDown() override {
        tutorial.reset();
        VillageEditTest::TearDown();
        // The switch is static and would otherwise carry over into the next test.
        GameView::setLogoutSwitch(nullptr);
        idle.reset();
    }

    // Every script chain has run (main, when none was started): the tutorial is done.
    void finishTutorial() {
        // A tutorial without chains has nothing to finish, so main is started first. Resets then
        // go on until the state is done, after which the list of chains is empty again. A call
        // with no script running therefore starts main once more and ends it.
        if (tutorial->chains().empty()) tutorial->startScript("main", 1);
        while (tutorial->state() != InstructionSystem::kAllDone) tutorial->reset(true);
    }
    // The message boxes of the notices that lead back to the login.
    int loginBoxes() const {
        // Looks at the view's direct children and goes by class and tag, so other message boxes
        // are left out. The idle notice and the lost connection notice share the tag;
        // lostConnectionShown() tells the two apart.
        int count = 0;
        for (CCObject* child : *village->getChildren())
            if (auto* box = dynamic_cast<CommonMsgboxEx*>(child))
                count += box->getTag() == TouchesMonitor::kIdleBoxTag ? 1 : 0;
        return count;
    }
    // How often the hint script of the name ran.
    int scriptsNamed(const std::string& name) const {
        // The tutorial keeps its list of shown scripts for the whole test, so the result is a
        // running total: a hint that starts a second time gives 2, and one that is held back
        // leaves the number as it was.
        const Lines shown = guide_scripts::asidesShown(*tutorial);
        return static_cast<int>(std::count(shown.begin(), shown.end(), name));
    }
    // The size has to match exactly, so a request of the right name but another length does not
    // count. The wait is needed because requests reach the server some time after they are sent.
    bool requestArrived(const char* name, size_t bytes) {
        return waitUntil([&] {
            for (const Bytes& request : server.requestsNamed(name))
                if (request.size() == bytes) return true;
            return false;
        });
    }
    static void post(const GameEvent& event) { GameEventBus::instance()->post(event); }

    std::optional<InstructionSystem> tutorial;
    std::optional<TouchesMonitor> idle;  // on this test's director
};

TEST_F(VillagePopups, ALostConnectionGivesOneNoticeHoweverOftenItDrops) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 1, 20, 20)});
    ASSERT_EQ(tutorial->state(), InstructionSystem::kRunning) << "main started on entering";
    SimpleNetSession* session = SimpleNetSession::instance();
    // Each round connects again at its end, so the second drop breaks a live connection. The count
    // must still be 1 then: the first notice is neither doubled nor replaced by none.
    for (int drop = 0; drop < 2; ++drop) {
        server.dropClient();
        ASSERT_TRUE(frames->stepUntil([&] { return !session->client().isConnected(); }));
        // The client knows of the drop by now; a few more frames give the view time to react to
        // it, including with a second notice that should not come.
        frames->step(3);
        EXPECT_EQ(loginBoxes(), 1) << "after drop " << drop + 1;
        connect();
    }
    // The flag stays set although the connection is up again.
    EXPECT_TRUE(village->lostConnectionShown());
    // The tutorial was reset without restart: idle, its chain kept and rewound.
    EXPECT_EQ(tutorial->state(), InstructionSystem::kIdle);
    ASSERT_EQ(tutorial->chains().size(), 1u);
    EXPECT_EQ(tutorial->chains()[0].currentScript, "");
}

// A server that leaves a visit unanswered is a lost connection: its notice leads back to the
// login, and the next visit, once connected again, goes out.
TEST_F(VillagePopups, AVisitLeftUnansweredEndsWithTheLostConnectionNotice) {
    VisitStore store;  // the instance while the test runs
    VisitStore* visits = &store;
    enterVillage({at(1, kVillagePopupsLobbyKind, 1, 20, 20)});
    visits->requestVisit(555);
    ASSERT_TRUE(visits->requestPending());
    // The request has to be at the server before time moves on. What runs out below is then the
    // wait for an answer, not the sending.
    ASSERT_TRUE(requestArrived("NET_SIC_visit_other_player", VisitStore::kRequestBytes));
    frames->stepBy(AnswerWatch::kTimeoutSeconds);
    frames->step(3);
    EXPECT_FALSE(visits->requestPending());
    EXPECT_EQ(loginBoxes(), 1);
    EXPECT_TRUE(village->lostConnectionShown());

    connect();
    visits->requestVisit(556);
    // The server's list still holds the visit to 555, so 2 means that the one to 556 has arrived
    // too.
    EXPECT_TRUE(
        waitUntil([&] { return server.requestsNamed("NET_SIC_visit_other_player").size() == 2; }));
}

TEST_F(VillagePopups, AfterTheIdleNoticeTheClosedConnectionGivesNoSecondNotice) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 1, 20, 20)});
    TouchesMonitor* monitor = &*idle;
    ASSERT_TRUE(monitor->watching);
    // Set one second past the limit by hand, so a single frame is enough to bring the notice.
    monitor->idleSeconds = TouchesMonitor::kIdleSeconds + 1;
    frames->step();
    ASSERT_TRUE(monitor->idleNoticeShown);
    // The idle notice closes the connection itself. The frames after it are where a lost
    // connection notice would appear if the view took this for a drop.
    ASSERT_TRUE(
        frames->stepUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    frames->step(3);
    EXPECT_EQ(loginBoxes(), 1) << "the idle notice alone";
    EXPECT_FALSE(village->lostConnectionShown());
}

TEST_F(VillagePopups, EnteringWithTheTutorialDoneAsksForTheGiveOutDataAndOpensTheReward) {
    // This has to come before entering, since the state at that moment decides between the main
    // script and the reward.
    finishTutorial();
    enterVillage({at(1, kVillagePopupsLobbyKind, 1, 20, 20)});
    EXPECT_TRUE(requestArrived("NET_SIC_get_giveout_data", 8));
    auto* parcel =
        dynamic_cast<AchieveHortationLayer*>(findPopup("AchieveHortationLayer", village));
    ASSERT_NE(parcel, nullptr);
    EXPECT_FALSE(parcel->isVisible()) << "until the server tells of a parcel";
    // A parcel of diamonds: the popup shows it.
    NetWriter answer("NET_SIS_giveout_data", AchieveHortationLayer::kDataBytes);
    answer.u32At(20, 30);
    answer.u32At(28, 1);
    // The popup already exists but is hidden; the answer is what makes it visible.
    deliver({answer.bytes()});
    EXPECT_TRUE(parcel->isVisible());
    EXPECT_TRUE(tutorial->chains().empty()) << "main did not start again";
}

TEST_F(VillagePopups, EnteringWhileTheTutorialRunsStartsItsMainScriptAndNoReward) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 1, 20, 20)});
    EXPECT_EQ(guide_scripts::chainNames(*tutorial), Lines{"main"});
    EXPECT_EQ(tutorial->state(), InstructionSystem::kRunning);
    EXPECT_EQ(findPopup("AchieveHortationLayer", village), nullptr);
    mark();
    EXPECT_TRUE(server.requestsNamed("NET_SIC_get_giveout_data").empty());
}

TEST_F(VillagePopups, AnOpenPopupHoldsBackTheBackfillGuideAndTheBarracksHint) {
    // The guide waits on "main", so that the hint may start.
    guide_scripts::load(*tutorial,
                        guide_scripts::waiting("main") + guide_scripts::passing("buy-bingying"));
    enterVillage({at(1, kVillagePopupsLobbyKind, 4, 20, 20)});
    // The HUD the guide opens over.
    CCLayer* hud = CCLayer::create();
    village->addChild(hud, 1, static_cast<int>(hashName("ZeroLayer")));
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Both conditions are set after entering, so that the entry itself cannot use them up. From
    // here the test calls onEnterDelayed() directly.
    defaults->setBoolForKey("hint-buy-bingying", false);
    PlayerState::instance()->lastBattleLost = 1;

    AchieveHortationLayer* open = AchieveHortationLayer::create();
    village->addChild(open, 2);
    village->onEnterDelayed();
    EXPECT_EQ(hud->getChildrenCount(), 0u);
    EXPECT_EQ(PlayerState::instance()->lastBattleLost, 1);
    EXPECT_TRUE(guide_scripts::asidesShown(*tutorial).empty());
    // The default is true, so a false answer shows that the stored value is still there and the
    // hint has not been spent.
    EXPECT_FALSE(defaults->getBoolForKey("hint-buy-bingying", true));

    // Without it the guide shows, and the barracks hint waits.
    open->removeFromParentAndCleanup(true);
    village->onEnterDelayed();
    EXPECT_NE(dynamic_cast<GuideLayerTwo*>(findPopup("GuideLayerTwo", hud)), nullptr);
    // Showing the guide uses up the lost battle. That is what lets the hint have its turn on a
    // later call.
    EXPECT_EQ(PlayerState::instance()->lastBattleLost, 0);
    EXPECT_TRUE(guide_scripts::asidesShown(*tutorial).empty());

    // With no lost battle the hint starts, once for good.
    hud->removeAllChildrenWithCleanup(true);
    village->onEnterDelayed();
    village->onEnterDelayed();
    EXPECT_EQ(guide_scripts::asidesShown(*tutorial), Lines{"buy-bingying"});
    // Drops the copy held in memory, so that the next read comes from what was saved. The old
    // pointer must not be used after this, hence the new sharedUserDefault() call; with false as
    // the default, true can only be the stored value.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("hint-buy-bingying", false));
}

TEST_F(VillagePopups, TheBackfillGuideFollowsTheLobbyLevelAndWhatThePlayerPaid) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 4, 20, 20)});
    PlayerState* state = PlayerState::instance();
    struct Case {
        int16_t lobbyLevel;
        int32_t paid;
        const char* guide;  // null: none
    };
    // At lobby level 4 the amount paid decides: 99 still gives GuideLayerTwo, 100 gives
    // GuideLayerOne. Level 1 with 100 also gives GuideLayerOne, while level 5 gives none whatever
    // was paid before.
    const Case cases[] = {
        {4, 0, "GuideLayerTwo"},   {4, 99, "GuideLayerTwo"}, {4, 100, "GuideLayerOne"},
        {1, 100, "GuideLayerOne"}, {5, 100, nullptr},
    };
    for (const Case& c : cases) {
        // A new parent for each case keeps the child count at 0 or 1, untouched by the guide of
        // the case before.
        CCLayer* parent = CCLayer::create();
        village->addChild(parent);
        state->findBuilding(1)->level = c.lobbyLevel;
        state->record().setI32At(PlayerRecord::kRechargeTotalB, c.paid);
        state->lastBattleLost = 1;
        const int shown = showBackfillGuide(parent);
        EXPECT_EQ(shown, c.guide ? 1 : 0) << c.lobbyLevel << " " << c.paid;
        // The flag is cleared only when a guide was shown; at level 5 it stays at 1.
        EXPECT_EQ(state->lastBattleLost, c.guide ? 0 : 1) << c.lobbyLevel << " " << c.paid;
        EXPECT_EQ(parent->getChildrenCount(), c.guide ? 1u : 0u);
        if (c.guide) EXPECT_NE(findPopup(c.guide, parent), nullptr) << c.guide;
        // Shown once: the flag is gone.
        EXPECT_EQ(showBackfillGuide(parent), 0);
        parent->removeFromParentAndCleanup(true);
    }
    // A guide that cannot be read leaves the lost battle to the next entry.
    state->findBuilding(1)->level = 4;
    state->lastBattleLost = 1;
    // The paid total is still 100 from the last case, so level and amount would allow a guide.
    // Without a parent none can be shown, and the flag has to survive that.
    EXPECT_EQ(showBackfillGuide(nullptr), 0);
    EXPECT_EQ(state->lastBattleLost, 1);
}

TEST_F(VillagePopups, TheHeroEffectEndsOnItsOverSequenceAndClosesTheUpgradePanels) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 1, 20, 20)});
    // Two panels, because closing has to reach more than the first one found. Each is retained so
    // that getParent() can still be asked after the view has let go of it.
    HeroUpLayer* panels[] = {HeroUpLayer::create(), HeroUpLayer::create()};
    for (HeroUpLayer* panel : panels) panel->retain();
    village->addChild(panels[0], 2);
    village->addChild(panels[1], 2);
    CloseCounter closes;

    post(HeroStarUpEvent(kHeroType));
    post(HeroStarUpEvent(kHeroType));
    auto* effect = dynamic_cast<HeroUpgradeEffectNode*>(village->heroUpgradeEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->heroId(), kHeroType);
    EXPECT_EQ(effect->getParent(), village);
    int effects = 0;
    for (CCObject* child : *village->getChildren())
        effects += dynamic_cast<HeroUpgradeEffectNode*>(child) ? 1 : 0;
    EXPECT_EQ(effects, 1) << "the second effect took the first one's place";

    // Neither name ends the effect. The second differs from the layout's "over" by its capital
    // letter alone, so the match has to be exact.
    village->onAnimationCompleted("play");
    village->onAnimationCompleted("Over");
    EXPECT_EQ(village->heroUpgradeEffect(), effect);
    EXPECT_EQ(closes.count, 0);
    EXPECT_NE(panels[0]->getParent(), nullptr);

    // The layout now runs by itself: "play" takes 0.1 seconds and chains to "over", which takes
    // another 0.1, so the effect ends after about 0.2 seconds of frames.
    ASSERT_TRUE(frames->stepUntil([&] { return village->heroUpgradeEffect() == nullptr; }));
    // One close for two star-up events: the effect that was replaced did not post its own.
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(panels[0]->getParent(), nullptr);
    EXPECT_EQ(panels[1]->getParent(), nullptr);
    // Gives back the references taken above, now that the parents have been checked.
    for (HeroUpLayer* panel : panels) panel->release();

    // A kind or quality without effect plays nothing.
    village->showHeroUpgradeEffect(kHeroType, 2, 1);
    village->showHeroUpgradeEffect(kHeroType, 4, 2);
    EXPECT_EQ(village->heroUpgradeEffect(), nullptr);
}

TEST_F(VillagePopups, LetsUpgradeStarStartsOnceForAMeatAmountWhicheverHeroItIsFor) {
    // Both heroes fit the hint at first. Later the first is ruled out by its quality and the
    // second by its stars, which shows that the hint is remembered by meat amount and not by hero.
    tagHero first = tagHero::make(kHeroType);
    tagHero second = tagHero::make(kHeroType + 1);
    second.starLevel = 2;
    enterVillage({at(1, kVillagePopupsLobbyKind, 2, 20, 20)}, {first, second});
    // Not while the tutorial runs its steps.
    ResourceMgr::instance()->setMeat(7771);
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("lets-upgrade-star"), 0);

    finishTutorial();
    post(AchievementPopupEvent(1));
    EXPECT_EQ(scriptsNamed("lets-upgrade-star"), 0) << "flag 1 asks for nothing";
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("lets-upgrade-star"), 1);
    finishTutorial();
    // The first hero no longer fits; the second does, for the same meat.
    HeroManager::instance()->findHero(kHeroType)->quality = 2;
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("lets-upgrade-star"), 1);
    // An amount not seen before lets the hint start again, this time for the second hero, and the
    // total goes from 1 to 2.
    ResourceMgr::instance()->setMeat(7772);
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("lets-upgrade-star"), 2);
    finishTutorial();
    // With three stars no hero fits.
    HeroManager::instance()->findHero(kHeroType + 1)->starLevel = 3;
    // Again a new amount, so the old one cannot be what holds the hint back; only the three stars
    // are left as the reason.
    ResourceMgr::instance()->setMeat(7773);
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("lets-upgrade-star"), 2);
    EXPECT_EQ(scriptsNamed("build-bfwz"), 0) << "the lobby is at level 2";
}

TEST_F(VillagePopups, BuildBfwzStartsOncePerRunWhileTheLobbyIsAtLevelThree) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 2, 20, 20)});
    finishTutorial();
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("build-bfwz"), 0);
    // At level 3 the hint closes the hero console first.
    PlayerState::instance()->findBuilding(1)->level = 3;
    // Added under the tag made from its class name, by which the view can find it among its
    // children.
    HeroConsoleLayer* console = HeroConsoleLayer::create();
    village->addChild(console, 2, static_cast<int>(hashName("HeroConsoleLayer")));
    // Flag 1 starts nothing even at level 3, where the same post with flag 0 does.
    post(AchievementPopupEvent(1));
    EXPECT_EQ(scriptsNamed("build-bfwz"), 0);
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("build-bfwz"), 1);
    EXPECT_EQ(console->getParent(), nullptr);
    finishTutorial();
    // The lobby is still at level 3 and the tutorial is done again, so only the earlier start can
    // hold the hint back now.
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("build-bfwz"), 1);
}

TEST_F(VillagePopups, UpgradeWoodStorageStartsForANewStockWhileTheHudHidesItsGoodsCount) {
    // The village's own HUD, from the sample pack.
    fs::copy(SAMPLE_PACK_DIR "/data", sandbox.bundle().path() + "/data",
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    registerTexturePacks();
    enterVillage({at(1, kVillagePopupsLobbyKind, 2, 20, 20), at(2, kWoodStorageKind, 1, 24, 20)});
    auto* hud =
        dynamic_cast<ZeroLayer*>(village->getChildByTag(static_cast<int>(hashName("ZeroLayer"))));
    ASSERT_NE(hud, nullptr);
    finishTutorial();
    ResourceMgr* resources = ResourceMgr::instance();
    PlayerState* state = PlayerState::instance();
    // The stock belongs to the storage building, so it is changed there and the player's total is
    // then worked out anew. Setting the building alone would leave the total at its old value.
    const auto stock = [&](uint32_t wood) {
        state->findBuilding(2)->wood = wood;
        resources->recomputeWood();
    };

    stock(501);
    hud->buildableBadge()->setVisible(true);
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("upgrade-wood-storage"), 0) << "the goods count shows";
    // The hint starts for 501 although an earlier post with the same stock was refused: a refusal
    // does not use the amount up.
    hud->buildableBadge()->setVisible(false);
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("upgrade-wood-storage"), 1);
    finishTutorial();
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("upgrade-wood-storage"), 1) << "the same stock";
    stock(502);
    // The stock of 502 is new, so the lobby's level is the one thing in the way here.
    state->findBuilding(1)->level = 1;
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("upgrade-wood-storage"), 1) << "the lobby at level 1";
    // A running upgrade makes the storage level 2.
    state->findBuilding(1)->level = 2;
    state->findBuilding(2)->upgradeStart = localNow;
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("upgrade-wood-storage"), 1);
    // An empty time means that no upgrade runs, which puts the storage back at level 1. The stock
    // is still 502, refused twice above, and now starts the hint for the second time.
    state->findBuilding(2)->upgradeStart = tagDWORDTime();
    post(AchievementPopupEvent(0));
    EXPECT_EQ(scriptsNamed("upgrade-wood-storage"), 2);
}

TEST_F(VillagePopups, BuildingsInALevelRangeCountARunningUpgradeUnlessToldNotTo) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 3, 20, 20), at(2, kWoodStorageKind, 1, 24, 20)});
    // The storage is at level 1 with an upgrade under way, so it counts as level 2, or as level 1
    // when upgrades are ignored.
    PlayerState::instance()->findBuilding(2)->upgradeStart = localNow;
    struct Case {
        int32_t kind, team, min, max;
        bool ignoreUpgrade;
        bool found;
    };
    // The first four rows ask for the storage at 2 and at 1, with and without its upgrade, and the
    // answer turns round each time. Both bounds belong to the range, as the lobby at level 3 in
    // [3, 3] shows. The fifth row fails by its team, and the last by a kind that the village does
    // not have.
    const Case cases[] = {
        {kWoodStorageKind, 2, 2, 2, false, true},
        {kWoodStorageKind, 2, 2, 2, true, false},
        {kWoodStorageKind, 2, 1, 1, true, true},
        {kWoodStorageKind, 2, 1, 1, false, false},
        {kWoodStorageKind, 1, 1, 5, false, false},
        {kVillagePopupsLobbyKind, 2, 3, 3, false, true},
        {kVillagePopupsLobbyKind, 2, 4, 9, false, false},
        {3, 2, 0, 9, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasBuildingInLevelRange(village->sceneView(), c.kind, c.team, c.min, c.max,
                                          c.ignoreUpgrade),
                  c.found)
            << c.kind << " team " << c.team << " [" << c.min << ", " << c.max << "] "
            << c.ignoreUpgrade;
    // Without a scene view nothing is found, even for a kind and range that the village would
    // meet.
    EXPECT_FALSE(hasBuildingInLevelRange(nullptr, kVillagePopupsLobbyKind, 2, 0, 9, false));
}

TEST_F(VillagePopups, LogoutSavesItStopsTheTutorialClosesTheConnectionAndShowsTheLogo) {
    enterVillage({at(1, kVillagePopupsLobbyKind, 1, 20, 20)});
    GameView::setLogoutSwitch([] { switchScene(LogoScene::create(), true); });
    // Stored as false first, so that the true read at the end can only come from the logout.
    CCUserDefault::sharedUserDefault()->setBoolForKey("Logout", false);
    ASSERT_EQ(tutorial->chains().size(), 1u);

    GameView::logout();
    // The new scene takes over during a frame, so one has to pass before the running scene is
    // checked.
    frames->step();
    village = nullptr;  // gone with its scene; the fixture releases the scene
    EXPECT_NE(dynamic_cast<LogoScene*>(director->getRunningScene()), nullptr);
    // Forces the next read to come from the saved settings instead of the copy in memory.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("Logout", false));
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected());
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected());
    EXPECT_FALSE(tutorial->enabled());
    EXPECT_EQ(tutorial->state(), InstructionSystem::kIdle);
    EXPECT_TRUE(tutorial->chains().empty());
    const InstructionSystem::TouchFlags& flags = tutorial->touchFlags();
    // Compared as one list, so that a failure prints all four flags together. The third,
    // blockMoveTouches, is the one that stays set after a logout.
    EXPECT_EQ(std::vector<int>({flags.waitingForTap, flags.touchFilterOff, flags.blockMoveTouches,
                                flags.touchSeenThisFrame}),
              std::vector<int>({0, 0, 1, 0}));
}

}  // namespace
