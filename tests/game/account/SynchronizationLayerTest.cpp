#include "game/account/SynchronizationLayer.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/account/InBattleNoticeLayer.h"
#include "game/account/LogoScene.h"
#include "game/account/SelelctServerScene.h"
#include "game/account/SynScene.h"
#include "game/account/installAccountScreens.h"
#include "game/account/showSynchronizationScreen.h"
#include "game/data/ClientConfig.h"
#include "game/data/GroundItemManager.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureManager.h"
#include "game/data/VisitStore.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/TouchesMonitor.h"
#include "game/ui/VillageScene.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/account/ServerChoiceLayouts.h"
#include "tests/game/data/followTestDirector.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackLoginServer.h"

namespace {

constexpr const char* kUserId = "platform-user-42";
constexpr uint32_t kServerTime = 0x6A5C5000;  // a fixed packed server time

// The platform of the test: logging in delivers the configured user id at once.
class InstantPlatform : public AccountPlatformActionDelegate {
public:
    void login() override {
        ++logins;
        AccountPlatform::instance()->setToken(kUserId);
    }
    void buy(int32_t) override {}
    int logins = 0;
};

const char* kLoadLayout = R"(
node SynchronizationLayer {
  size contentSize 96 64 0
  node CCNode root mRoot { size contentSize 80 8 0 }
  node CCLabelTTF root mText { }
  node CCLabelTTF root mVer { }
  node CCSprite root mBackgroundIcon { }
}
)";

// The login of this build's channel against the loopback login and game servers over real
// TCP, the loading screen read from its written layout, frames of 10 ms.
class Synchronization : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/interface/load.ccbi", kLoadLayout);
        writeLayout("layout/interface/comegame.ccbi", kComeGameLayout);
        writeLayout("layout/interface/tyjm_xg.ccbi", msgbox_layouts::kCommonMsgboxEx);
        writeImage("layout/layoutpic/c_loadlv.png", 8, 2, kRed);
        writeLayout(InBattleNoticeLayer::kLayout, login_layouts::kInBattleLayout);
        resources.write("fonts/box.fnt", login_layouts::bitmapFont());
        writeImage("fonts/box.png", 4, 8, kWhite);
        LoopbackPlayerFile player;
        player.serverTime = kServerTime;
        world.emplace(player);
        ASSERT_TRUE(world->ok() && login.ok());
        login.expectToken(kUserId);
        login.setGameServer(world->port(), player.playerId);
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        defaults->setStringForKey("default_login_server_ip", "127.0.0.1");
        defaults->setIntegerForKey("default_login_server_port", login.port());
        defaults->setBoolForKey("AccountSaved", false);
        pollGameSession();
        followTestDirector(director);
        // The village's lost-connection notice and its resynchronisation open this screen, which
        // enters the village through the maker the program names.
        SynchronizationRequests::instance()->setOpener(showSynchronizationScreen);
        VillageScene::setMaker(&GameScene::makeVillage);
        platform = AccountPlatform::instance();
        platform->setDelegate(&sdk);
        platform->setReady(true);
        platform->setToken("");
    }
    void TearDown() override {
        SynchronizationRequests::instance()->setOpener(nullptr);
        VillageScene::setMaker(nullptr);
        // What a switch of account or language leaves.
        platform->setChannelId(AccountPlatform::kBuildChannelId);
        LanguageSetting::instance()->setScreens({});
        setAccountFormLoaders({});
        setLanguageDirectory(std::nullopt);
        CCBReader::setNodeTextMap({});
        StringTable::shared().clear();
        SimpleNetSession::instance()->close();
        if (layer) layer->release();
        director->replaceScene(CCScene::create());
        frames->step(2);
        platform->setDelegate(nullptr);
        platform->setReady(false);
        platform->setToken("");
        ServerClock::instance()->setLocalClock(nullptr);
        ServerClock::instance()->setMillisecondClock(nullptr);
        clientConfig().clear();
        world.reset();
        // The server choice, where a failed login returns, asks for its list.
        CCHttpClient::destroyInstance();
        UITest::TearDown();
    }

    // Opens the screen in the mode and keeps its layer.
    // The screen runs from the next frame on; its layer is kept then. The session is not
    // polled until it is: on a slow machine the server's answers, handled in that first
    // frame, would carry the requests on to the village before the screen ever ran.
    void open(int32_t mode) {
        CCScheduler* scheduler = director->getScheduler();
        scheduler->pauseTarget(SimpleNetSession::instance());
        showSynchronizationScreen(mode, 0);
        const bool shown = frames->stepUntil([this] { return loading(); });
        scheduler->resumeTarget(SimpleNetSession::instance());
        ASSERT_TRUE(shown);
        keepRunningLayer();
    }
    // Keeps the layer of the running loading screen (the last one kept is let go).
    void keepRunningLayer() {
        auto* syn = dynamic_cast<SynScene*>(director->getRunningScene());
        ASSERT_NE(syn, nullptr);
        CCNode* root = static_cast<CCNode*>(syn->getChildren()->objectAtIndex(0));
        if (layer) layer->release();
        layer = dynamic_cast<SynchronizationLayer*>(root);
        ASSERT_NE(layer, nullptr);
        layer->retain();
    }
    // A game world whose created player's selection is answered with the result, the attack
    // having begun the seconds before the server's time.
    void startWorld(uint32_t result, uint32_t secondsBefore) {
        world.reset();
        LoopbackPlayerFile player;
        player.serverTime = kServerTime;
        player.selectResult = result;
        tagDWORDTime attack;
        const tagDWORDTime server = tagDWORDTime::fromValue(kServerTime);
        // The attack time: the server time less the seconds, counted from a fixed earlier time.
        const tagDWORDTime base(2026, 1, 1, 0, 0, 0);
        const uint32_t sinceBase = tagDWORDTime::secondsAfter(server, base);
        tagDWORDTime::addSeconds(attack, base, sinceBase - secondsBefore);
        player.attackTime = attack.value();
        world.emplace(player);
        login.setGameServer(world->port(), player.playerId);
        ServerClock::instance()->setLocalClock([server] { return server; });
        ServerClock::instance()->set(server);
    }
    bool noticeCounting() const {
        return layer && layer->inBattleNotice() && layer->inBattleNotice()->counting();
    }
    bool loading() const { return dynamic_cast<SynScene*>(director->getRunningScene()) != nullptr; }
    // The newest OK box on the running scene, or null.
    CommonMsgboxEx* openBox() const {
        const auto boxes = nodesOf<CommonMsgboxEx>(director->getRunningScene());
        return boxes.empty() ? nullptr : boxes.back();
    }
    // Taps its OK button once the box has popped in.
    void pressOk() {
        frames->step(20);
        touches->tap(0, msgbox_layouts::kOk);
    }
    bool inVillage() const {
        if (layer) lastState = layer->state();
        return dynamic_cast<GameScene*>(director->getRunningScene()) != nullptr;
    }

    LoopbackLoginServer login;
    std::optional<LoopbackGameWorld> world;
    InstantPlatform sdk;
    AccountPlatform* platform = nullptr;
    SynchronizationLayer* layer = nullptr;
    mutable int lastState = -1;
};

TEST_F(Synchronization, LoginRunsFromTheProofIntoTheVillage) {
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << "state " << layer->state();

    const auto proofs = login.proofs();
    ASSERT_EQ(proofs.size(), 1u);
    const NetReader proof(proofs[0].data(), proofs[0].size());
    uint32_t id = 0, code = 0, zone = 0;
    proof.u32At(0, id);
    proof.u32At(140, code);
    proof.u32At(144, zone);
    EXPECT_EQ(id, messageId("NET_C2L_proof_syn_helper"));
    EXPECT_EQ(code, 4u);
    EXPECT_EQ(zone, 1u);
    EXPECT_EQ(sdk.logins, 1);

    const auto ids = world->requestIds();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], messageId("NET_SIC_join_game"));
    EXPECT_EQ(ids[1], messageId("NET_SIC_select_player"));
    // Part 4 is asked last and answered by nothing, so the village may open before the
    // server has read it.
    const std::vector<uint32_t> parts = {1, 2, 3, 5, 6, 7, 8, 9, 4};
    EXPECT_TRUE(waitUntil([&] { return world->partsAsked().size() == parts.size(); }));
    EXPECT_EQ(world->partsAsked(), parts);

    EXPECT_EQ(layer->received(), 9);
    EXPECT_EQ(layer->expected(), 9);
    ASSERT_NE(layer->progressBar(), nullptr);
    EXPECT_FLOAT_EQ(layer->progressBar()->getPercentage(), 100.0f);
    EXPECT_FALSE(layer->loginSession()->isConnected());
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("AccountSaved", false));
    EXPECT_EQ(PlayerState::instance()->loginPlayerId, world->player().playerId);
    EXPECT_EQ(ServerClock::instance()->serverTime().value(), kServerTime);
}

TEST_F(Synchronization, NewPlayerIsCreatedThenSelected) {
    world.reset();
    LoopbackPlayerFile fresh;
    fresh.created = false;
    world.emplace(fresh);
    login.setGameServer(world->port(), fresh.playerId);
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
    const auto ids = world->requestIds();
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids[1], messageId("NET_SIC_select_player"));
    EXPECT_EQ(ids[2], messageId("NET_SIC_create_player"));
    EXPECT_EQ(ids[3], messageId("NET_SIC_select_player"));
    EXPECT_TRUE(world->player().created);
}

TEST_F(Synchronization, RefusedProofShowsItsBoxAndRetriesAfterTheAnswer) {
    login.setResult(7);
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return layer->state() == SynchronizationFlow::kRefused; }));
    CommonMsgboxEx* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), SynchronizationLayer::kRefusalBoxTag);
    EXPECT_NE(std::string(box->textLabel()->getString()).find("login_error_7"), std::string::npos);
    frames->step(5);
    EXPECT_EQ(login.proofs().size(), 1u) << "nothing more until the box is answered";

    login.setResult(0);
    pressOk();
    EXPECT_EQ(openBox(), nullptr);
    frames->step();
    EXPECT_EQ(layer->state(), SynchronizationFlow::kProof) << "on the frame after the answer";
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); }));
    EXPECT_EQ(login.proofs().size(), 2u);
}

// The test login (the client options' test switch on the own and the account channels) has no
// login screen of its own: a refusal logs out and the logos come back, which lead to the test
// login again; a device the server knows already is remembered for the next proof.
TEST_F(Synchronization, ARefusedTestLoginLogsOutToTheLogos) {
    resources.write("config/client.xml",
                    "<client><row name=\"adriod_test\" value=\"1\"/>"
                    "<row name=\"default_pw\" value=\"123456\"/></client>");
    loadClientConfig();
    platform->setChannelId(4);
    login.expectAccount("", "123456");  // the test password, from any device
    const struct {
        uint32_t result;
        int macExist;
        bool accountSaved;
    } cases[] = {{10, 1, true}, {3, 0, false}};
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        defaults->setIntegerForKey("MacExist", 0);
        defaults->setBoolForKey("AccountSaved", true);
        defaults->setBoolForKey("Logout", false);
        login.setResult(c.result);
        open(SynchronizationLayer::kLogin);
        ASSERT_TRUE(frames->stepUntil(
            [&] { return dynamic_cast<LogoScene*>(director->getRunningScene()) != nullptr; }));
        EXPECT_EQ(defaults->getIntegerForKey("MacExist", -1), c.macExist);
        EXPECT_EQ(defaults->getBoolForKey("AccountSaved", false), c.accountSaved);
        EXPECT_TRUE(defaults->getBoolForKey("Logout", false));
        EXPECT_FALSE(SimpleNetSession::instance()->isConnected());
    }
}

TEST_F(Synchronization, ProofWithoutAnswerClosesAndStartsOver) {
    login.setSilent(true);
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(
        frames->stepUntil([&] { return layer->state() == SynchronizationFlow::kWaitProof; }));
    frames->stepBy(SynchronizationFlow::kProofWaitSeconds + 0.1f);
    EXPECT_EQ(layer->state(), SynchronizationFlow::kPause);
    EXPECT_FALSE(layer->loginSession()->isConnecting());
}

// A login server whose port accepts and never answers the proof, or whose port refuses every
// connection, is given its attempts (a refused one again a second after the first, then two
// seconds later); then the player is back at the server choice with the notice that the login
// server cannot be reached, and its OK leaves the server choice open for another try.
TEST_F(Synchronization, AnUnansweringLoginServerLeadsBackToTheServerChoice) {
    struct Case {
        const char* name;
        bool refusing;
        size_t proofs;  // the proofs the login server received
    };
    const Case cases[] = {
        {"a silent port", false, static_cast<size_t>(SynchronizationFlow::kLoginAttempts)},
        {"a refusing port", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingPort refusing;
        ASSERT_TRUE(refusing.ok());
        login.setSilent(!c.refusing);
        const size_t proofsBefore = login.proofs().size();
        CCUserDefault::sharedUserDefault()->setIntegerForKey(
            "default_login_server_port", c.refusing ? refusing.port() : login.port());
        open(SynchronizationLayer::kLogin);
        const auto atServerChoice = [&] {
            return dynamic_cast<SelelctServerScene*>(director->getRunningScene()) != nullptr;
        };
        // Each step lets the attempt it started end, and a proof sent reach the server, before
        // the next; the login gives up well within two minutes of frame time.
        const auto settled = [&] {
            if (layer->loginSession()->isConnecting()) return false;
            return layer->state() != SynchronizationFlow::kWaitProof ||
                   login.proofs().size() - proofsBefore >
                       static_cast<size_t>(layer->flow().loginAttempts());
        };
        testing::internal::CaptureStdout();
        for (int step = 0; step < 1200 && !atServerChoice(); ++step) {
            frames->stepBy(0.1f);
            ASSERT_TRUE(waitUntil(settled));
        }
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(atServerChoice()) << "state " << layer->state() << "\n" << log;
        EXPECT_EQ(layer->flow().loginAttempts(), SynchronizationFlow::kLoginAttempts);
        EXPECT_EQ(login.proofs().size() - proofsBefore, c.proofs);
        EXPECT_FALSE(layer->loginSession()->isConnecting());
        if (c.refusing) {
            const std::string failed =
                "connecting to 127.0.0.1:" + std::to_string(refusing.port()) + " failed";
            EXPECT_NE(log.find(failed), std::string::npos) << log;
            EXPECT_EQ(log.find("(4 attempts"), std::string::npos) << "three attempts:\n" << log;
        }
        frames->step(2);
        CommonMsgboxEx* box = openBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(std::string(box->textLabel()->getString()).find("login_server_unreachable"),
                  std::string::npos);
        pressOk();
        frames->step(20);
        EXPECT_EQ(openBox(), nullptr);
        EXPECT_TRUE(atServerChoice()) << "the server choice stays for another try";
        director->replaceScene(CCScene::create());
        frames->step(2);
    }
}

TEST_F(Synchronization, EmptyLoginServerAddressReturnsToTheServerChoice) {
    CCUserDefault::sharedUserDefault()->setStringForKey("default_login_server_ip", "");
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil(
        [&] { return dynamic_cast<SelelctServerScene*>(director->getRunningScene()) != nullptr; }));
    EXPECT_NE(openBox(), nullptr);
}

TEST_F(Synchronization, ProofWaitsForReadyPlatformAndAsksForOneLogin) {
    platform->setReady(false);
    sdk.logins = 0;
    std::vector<uint8_t> proof;
    EXPECT_FALSE(platform->makeProof(proof));
    EXPECT_EQ(sdk.logins, 0);
    platform->setReady(true);
    platform->setDelegate(nullptr);
    EXPECT_FALSE(platform->makeProof(proof)) << "no delegate answer yet";
    EXPECT_TRUE(platform->loginPending());
    EXPECT_FALSE(platform->makeProof(proof)) << "pending: nothing asked again";
    platform->setToken(std::string(40, 'x'));
    EXPECT_FALSE(platform->loginPending());
    EXPECT_TRUE(platform->makeProof(proof));
    ASSERT_EQ(proof.size(), AccountPlatform::kPlatformProofBytes);
    EXPECT_EQ(AccountPlatform::tokenBlock(std::string(40, 'x')),
              AccountPlatform::tokenBlock(std::string(32, 'x')))
        << "a token is cut to 32 bytes";
}

TEST_F(Synchronization, GameConnectionLostDuringLoadingStartsANewLogin) {
    world->setSilentData(true);
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return layer->received() == 1; }));
    world->server().dropClient();
    ASSERT_TRUE(frames->stepUntil([&] {
        return layer->mode() == SynchronizationLayer::kLogin &&
               layer->state() == SynchronizationFlow::kPause;
    }));
    EXPECT_EQ(layer->received(), 0);
    EXPECT_EQ(layer->expected(), 9) << "nine again, not the sum of both runs";
}

// A game server that answers the selection and then nothing: the loading ends at the answer
// time-out with a new login, and when that loading stalls too, the player is back at the server
// choice with its notice.
TEST_F(Synchronization, ASilentGameServerEndsTheLoadingWithANewLoginThenTheServerChoice) {
    world->setSilentData(true);
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return layer->received() == 1; }));
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_EQ(layer->state(), SynchronizationFlow::kLoading) << "still waiting";
    frames->stepBy(1.1f);
    frames->step();
    EXPECT_EQ(layer->state(), SynchronizationFlow::kPause) << "a new login";
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected());
    EXPECT_EQ(login.proofs().size(), 1u);

    frames->stepBy(SynchronizationFlow::kPauseSeconds + 0.1f);
    ASSERT_TRUE(frames->stepUntil([&] { return layer->received() == 1; })) << layer->state();
    EXPECT_EQ(login.proofs().size(), 2u);
    frames->stepBy(AnswerWatch::kTimeoutSeconds + 0.1f);
    frames->step(2);
    ASSERT_NE(dynamic_cast<SelelctServerScene*>(director->getRunningScene()), nullptr);
    ASSERT_NE(openBox(), nullptr);
    EXPECT_NE(std::string(openBox()->textLabel()->getString()).find("game_server_unreachable"),
              std::string::npos);
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected());
}

TEST_F(Synchronization, SelectionAnswersTable) {
    struct Case {
        uint32_t result;
        uint32_t secondsBefore;  // the attack time this long before the server time
        const char* shown;       // the notice's text, or the box's
        const char* duration;    // what follows the notice's text
    };
    const Case cases[] = {
        {206, 175, "battle_end_time", " 5s "},
        {206, 50, "battle_end_time", "2m 10s"},
        // An attack whose time is up: the short text, so that its retry comes.
        {206, 180, "cal_battle_notice", ""},
        {206, 200, "cal_battle_notice", ""},
        {207, 0, "cal_battle_notice", ""},
        {999, 0, "select_player_failed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + std::to_string(c.secondsBefore));
        startWorld(c.result, c.secondsBefore);
        if (layer) layer->release();
        layer = nullptr;
        open(SynchronizationLayer::kLogin);
        ASSERT_TRUE(frames->stepUntil([&] { return noticeCounting() || openBox() != nullptr; }));
        const std::string text = noticeCounting()
                                     ? layer->inBattleNotice()->timeLabel()->getString()
                                     : openBox()->textLabel()->getString();
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - std::strlen(c.duration)), c.duration) << text;
        if (openBox()) pressOk();
        SimpleNetSession::instance()->close();
    }
}

TEST_F(Synchronization, TheAttackNoticeCountsTenSecondsThenItsRetrySelectsTheLoginsPlayer) {
    startWorld(206, 175);
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return noticeCounting(); }));
    InBattleNoticeLayer* notice = layer->inBattleNotice();
    EXPECT_EQ(notice->attackSeconds(), 5);
    EXPECT_TRUE(notice->isVisible());
    const auto selections = [&] { return world->server().requestsNamed("NET_SIC_select_player"); };
    const size_t before = selections().size();
    frames->stepBy(5.5f);
    frames->stepBy(4.4f);
    EXPECT_FALSE(notice->retryButton()->isEnabled()) << "not when the attack's 5 s are over";
    touches->tap(0, login_layouts::kRetry);
    frames->step();
    EXPECT_EQ(selections().size(), before) << "a disabled retry sends nothing";
    frames->stepBy(0.2f);
    EXPECT_TRUE(notice->retryButton()->isEnabled());
    EXPECT_NE(std::string(notice->leftLabel()->getString()).find("retry"), std::string::npos);

    world->setSelectAnswer(0);
    touches->tap(0, login_layouts::kRetry);
    frames->step();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(notice->counting());
    ASSERT_TRUE(frames->stepUntil([&] { return selections().size() == before + 1; }));
    const Bytes retry = selections().back();
    ASSERT_EQ(retry.size(), 12u);
    uint32_t player = 0;
    NetReader(retry.data(), retry.size()).u32At(8, player);
    EXPECT_EQ(player, PlayerState::instance()->loginPlayerId);
    EXPECT_EQ(player, world->player().playerId);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); }));
}

TEST_F(Synchronization, ResynchronisationLoadsEightKindsAndSetsTheTime) {
    connectGameSession(world->port());
    if (HasFatalFailure()) return;
    ServerClock::instance()->set(tagDWORDTime::fromValue(kServerTime - 1000));
    open(SynchronizationLayer::kResync);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
    EXPECT_EQ(layer->expected(), 8);
    EXPECT_EQ(layer->received(), 8);
    EXPECT_EQ(ServerClock::instance()->serverTime().value(), kServerTime);
    EXPECT_TRUE(login.proofs().empty()) << "no login";
    // The time came twice (asked by the screen and as part 9): counted once.
    const auto ids = world->requestIds();
    EXPECT_EQ(ids.front(), messageId("NET_SIC_synchronize_time"));
}

TEST_F(Synchronization, UnreachableGameServerIsRetriedThenLeadsToTheServerChoice) {
    login.setGameServer(1, 1001);  // nothing listens on port 1
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(
        frames->stepUntil([&] { return layer->state() == SynchronizationFlow::kConnectGame; }));
    float wait = SynchronizationFlow::kFirstGameConnectWait;
    for (int attempt = 1; attempt < SynchronizationFlow::kGameConnectAttempts; ++attempt) {
        frames->stepBy(wait + 0.1f);
        EXPECT_EQ(layer->state(), SynchronizationFlow::kConnectGame) << "attempt " << attempt;
        wait *= 2;
    }
    frames->stepBy(wait + 0.1f);
    frames->step(2);
    EXPECT_NE(dynamic_cast<SelelctServerScene*>(director->getRunningScene()), nullptr);
    ASSERT_NE(openBox(), nullptr);
}

// The tip is drawn with the local clock's milliseconds: within one second every tip of 2, 4 or
// 8 can show, each at the milliseconds that pick it.
TEST_F(Synchronization, EveryTipCanShowWithinOneSecond) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey("lobbylevel", 1);
    constexpr uint64_t kWholeSecond = 1700000000000ull;
    for (const int32_t count : {2, 4, 8}) {
        std::string tips = "<tips>";
        for (int32_t i = 1; i <= count; ++i)
            tips += "<tip name=\"" + std::to_string(100 + i) + "\" value=\"tip " +
                    std::to_string(i) + "\"/>";
        resources.write("config/Loadingtip.xml", tips + "</tips>");
        for (int32_t wanted = 1; wanted <= count; ++wanted) {
            uint64_t ms = kWholeSecond;
            while (ms < kWholeSecond + 1000 && SynchronizationLayer::tipPick(count, ms) != wanted)
                ++ms;
            ASSERT_LT(ms, kWholeSecond + 1000) << "tip " << wanted << " of " << count;
            ServerClock::instance()->setMillisecondClock([ms] { return ms; });
            if (layer) layer->release();
            layer = nullptr;
            open(SynchronizationLayer::kLogin);
            EXPECT_EQ(std::string(layer->tipLabel()->getString()), "tip " + std::to_string(wanted))
                << count << " tips at " << ms << " ms";
        }
    }
}

// The screen's background is the channel's artwork by the key the server list reads.
TEST_F(Synchronization, TheBackgroundIsTheChannelsArtwork) {
    writeImage("layout/layoutpic/c_logo.png", 4, 4, kRed);
    writeImage("layout/layoutpic/any.png", 5, 5, kRed);
    writeImage("layout/layoutpic/own.png", 6, 6, kRed);
    writeImage("layout/layoutpic/regional.png", 7, 7, kRed);
    const struct {
        const char* options;
        int32_t channel;
        float side;
    } cases[] = {
        {R"(<option name="select_server_background_icon" value="layout/layoutpic/any.png"/>)", 3,
         4},  // the key without a channel code is not read
        {R"(<option name="select_server_background_icon_" value="layout/layoutpic/own.png"/>)", 3,
         6},  // any channel but 19 takes channel 0's picture
        {R"(<option name="select_server_background_icon_" value="layout/layoutpic/own.png"/>)"
         R"(<option name="select_server_background_icon_vi" value="layout/layoutpic/regional.png"/>)",
         19, 7},
    };
    for (const auto& c : cases) {
        resources.write("config/client.xml", std::string("<client>") + c.options + "</client>");
        loadClientConfig();
        platform->setChannelId(c.channel);
        if (layer) layer->release();
        layer = nullptr;
        open(SynchronizationLayer::kLogin);
        EXPECT_FLOAT_EQ(layer->backgroundIcon()->getTextureRect().size.width, c.side)
            << c.options << " on channel " << c.channel;
    }
}

TEST(SynchronizationTips, PickFollowsTheSeed) {
    EXPECT_EQ(SynchronizationLayer::tipPick(1, 12345), 1);
    for (uint64_t seed : {0ull, 1ull, 999999ull}) {
        const uint32_t s = static_cast<uint32_t>(seed) * 1103515245u + 12345u;
        EXPECT_EQ(SynchronizationLayer::tipPick(3, seed), static_cast<int32_t>((s >> 1) % 3) + 1);
    }
}

}  // namespace

namespace {

// What a lost connection leaves in the client state: a research under way, a chest being
// opened, a ground item waiting for a worker, a visit asked for, and the resynchronisation that
// the unsent requests asked for. The new login starts from none of it, and the village it
// enters is the server's alone.
TEST_F(Synchronization, ANewLoginAfterALostConnectionKeepsNothingOfTheOldSession) {
    world.reset();
    LoopbackPlayerFile player;
    player.serverTime = kServerTime;
    player.chests[0] = 1;  // the village asks for more while few remain
    player.plants.push_back({7, 1, -1});
    world.emplace(player);
    login.setGameServer(world->port(), player.playerId);
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
    ASSERT_FALSE(TreasureManager::instance()->chests().empty());

    world->server().dropClient();
    ASSERT_TRUE(frames->stepUntil([&] { return openBox() != nullptr; }));
    EXPECT_EQ(openBox()->getTag(), TouchesMonitor::kIdleBoxTag);
    NetWriter research("NET_SIS_send_privates_research_info", SoldierUpManager::kInfoBytes);
    research.u32At(8, kServerTime);
    research.i16At(12, 2);
    SoldierUpManager::instance()->load(
        NetMsg(research.bytes().data(),
               NetMsgHeader{messageId("NET_SIS_send_privates_research_info"), research.size()}));
    TreasureManager::instance()->open(TreasureManager::instance()->chests().begin()->first);
    PendingWorkQueue::instance()->push(CollectPlant(7));
    VisitStore::instance()->requestVisit(2002);
    ASSERT_EQ(SoldierUpManager::instance()->researching(), 2);
    ASSERT_TRUE(PendingWorkQueue::instance()->holdsAction());
    ASSERT_TRUE(VisitStore::instance()->requestPending());
    ASSERT_TRUE(PlayerState::instance()->resyncPending()) << "the chest's request could not go";

    const int synchronisations = SynchronizationRequests::instance()->count();
    pressOk();
    ASSERT_TRUE(frames->stepUntil([&] { return loading(); }));
    keepRunningLayer();
    EXPECT_EQ(layer->mode(), SynchronizationLayer::kLogin);
    // As the screen entered, before any new data.
    EXPECT_EQ(SoldierUpManager::instance()->researching(), -1);
    EXPECT_TRUE(TreasureManager::instance()->chests().empty());
    EXPECT_TRUE(TreasureManager::instance()->opening().empty());
    EXPECT_TRUE(GroundItemManager::instance()->plants().empty());
    EXPECT_FALSE(PendingWorkQueue::instance()->holdsAction());
    EXPECT_FALSE(VisitStore::instance()->requestPending());
    EXPECT_TRUE(PlayerState::instance()->buildings().empty());
    EXPECT_FALSE(PlayerState::instance()->resyncPending());

    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
    EXPECT_FALSE(TreasureManager::instance()->chests().empty());
    EXPECT_TRUE(TreasureManager::instance()->opening().empty());
    EXPECT_EQ(GroundItemManager::instance()->plants().size(), 1u);
    EXPECT_EQ(SoldierUpManager::instance()->researching(), -1);
    frames->step(10);
    EXPECT_EQ(SynchronizationRequests::instance()->count(), synchronisations + 1)
        << "the new login brought the server's state: no resynchronisation follows";
}

// A request that cannot be sent while the connection stays up (here a wall run's move, longer
// than the requests the session may hold unsent) leaves the village out of step with the
// server. Once no popup is open, the village resynchronises once over the same connection, and
// the walls stand where the server has them again.
TEST_F(Synchronization, AMoveThatCannotBeSentResynchronisesTheVillageOnce) {
    // Room for the loading's requests (at most five of 16 bytes at once), not for the move.
    constexpr uint64_t kUnsentBound = 96;
    constexpr int kWalls = 12;  // a move of 8 + 8 x 12 bytes, 4 more with its length
    constexpr int16_t kWall = 8;
    world.reset();
    LoopbackPlayerFile player;
    player.serverTime = kServerTime;
    for (int i = 0; i < kWalls; ++i)
        player.buildings.push_back(
            {static_cast<uint32_t>(i + 1), kWall, 1, static_cast<uint32_t>(10 + 44 * (i + 5)), 0});
    world.emplace(player);
    SimpleNetSession::instance()->setMaxUnsentBytes(kUnsentBound);
    connectGameSession(world->port());
    SimpleNetSession::instance()->setMaxUnsentBytes(TcpClient::kDefaultMaxUnsentBytes);
    if (HasFatalFailure()) return;
    open(SynchronizationLayer::kResync);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
    const int accepted = world->server().clientsAccepted();
    const int synchronisations = SynchronizationRequests::instance()->count();

    std::vector<PlayerState::CellPair> run;
    for (const LoopbackPlayerFile::Building& wall : player.buildings)
        run.push_back({static_cast<int32_t>(wall.id), static_cast<int32_t>(wall.cell + 1)});
    CommonMsgboxEx* box = CommonMsgboxEx::show(getUIRoot(), 0, "notice", "a box over the move");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(PlayerState::instance()->moveBuildings(run));
    EXPECT_TRUE(PlayerState::instance()->resyncPending());
    EXPECT_TRUE(SimpleNetSession::instance()->isConnected());
    frames->step(10);
    EXPECT_EQ(SynchronizationRequests::instance()->count(), synchronisations)
        << "not while a popup is open";

    box->close();
    ASSERT_TRUE(frames->stepUntil([&] { return loading(); }));
    keepRunningLayer();
    EXPECT_EQ(layer->mode(), SynchronizationLayer::kResync);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
    frames->step(10);
    EXPECT_EQ(SynchronizationRequests::instance()->count(), synchronisations + 1) << "once";
    EXPECT_FALSE(PlayerState::instance()->resyncPending());
    EXPECT_EQ(world->server().clientsAccepted(), accepted) << "over the same connection";
    for (const LoopbackPlayerFile::Building& wall : player.buildings) {
        const s_building_info* record = PlayerState::instance()->findBuilding(wall.id);
        ASSERT_NE(record, nullptr) << "wall " << wall.id;
        EXPECT_EQ(record->cell, wall.cell) << "wall " << wall.id;
    }
}

TEST_F(Synchronization, ASavedAccountsProofCarriesItsStoredDigestAndAFullLengthName) {
    platform->setChannelId(4);
    login.setSilent(true);
    const std::string name(32, 'n');  // fills its field: no terminating zero
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey("AccountSaved", true);
    defaults->setStringForKey("AccountName", name);
    defaults->setStringForKey("AccountPW", passwordDigest("123456"));
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return !login.proofs().empty(); }));
    platform->setChannelId(AccountPlatform::kBuildChannelId);
    const Bytes proof = login.proofs().front();
    ASSERT_EQ(proof.size(), 88u);
    EXPECT_EQ(std::string(proof.begin() + 8, proof.begin() + 40), name);
    uint32_t saved = 0;
    NetReader(proof.data(), proof.size()).u32At(40, saved);
    EXPECT_EQ(saved, 1u);
    EXPECT_EQ(std::string(proof.begin() + 48, proof.begin() + 80), passwordDigest("123456"))
        << "sent as stored, not hashed again";
    EXPECT_EQ(Bytes(proof.begin() + 80, proof.begin() + 84), Bytes(4, 0));
}

}  // namespace

namespace {

// The switch as the form sends it: the pending account in the user defaults, the request to
// the game server.
void sendSwitch(const std::string& account, const std::string& password) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey("SwitchAccountName", account);
    defaults->setStringForKey("SwitchAccountPW", passwordDigest(password));
    NetWriter request("NET_SIC_change_account", 76);
    request.fieldAt(8, 32, account);
    request.textAt(40, 36, passwordDigest(password));
    ASSERT_TRUE(PlayerState::instance()->send(request));
}

// An accepted switch closes the game connection and logs in afresh, and the login server sees
// the new account: its name and digest on the account channel, its platform id on the own
// platform's. The village is entered again over a new connection.
TEST_F(Synchronization, AnAcceptedSwitchLogsInAfreshAsTheNewAccount) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const std::string newPlatformId = std::to_string(static_cast<int32_t>(hashName("other")));
    login.expectAccount("", "oldpass");
    login.acceptToken("old-platform-id");
    for (int32_t channel : {4, 0}) {
        SCOPED_TRACE(testing::Message() << "channel " << channel);
        platform->setChannelId(channel);
        defaults->setBoolForKey("AccountSaved", true);
        defaults->setStringForKey("AccountName", "old");
        defaults->setStringForKey("AccountPW", passwordDigest("oldpass"));
        defaults->setStringForKey("ZVGUID", "old-platform-id");
        login.expectAccount("", "oldpass");
        if (layer) layer->release();
        layer = nullptr;
        open(SynchronizationLayer::kLogin);
        ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
        const size_t proofs = login.proofs().size();
        const int accepted = world->server().clientsAccepted();

        login.expectAccount("other", "secret2");
        login.acceptToken(newPlatformId);
        sendSwitch("other", "secret2");
        ASSERT_TRUE(frames->stepUntil([&] { return loading(); }));
        keepRunningLayer();
        EXPECT_EQ(layer->mode(), SynchronizationLayer::kLogin);
        ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
        EXPECT_EQ(world->server().clientsAccepted(), accepted + 1) << "a new connection";
        const auto sent = login.proofs();
        ASSERT_EQ(sent.size(), proofs + 1);
        const Bytes& proof = sent.back();
        if (channel == 4) {
            ASSERT_EQ(proof.size(), 88u);
            std::string name, digest;
            NetReader(proof.data(), proof.size()).textAt(8, 32, name);
            NetReader(proof.data(), proof.size()).textAt(48, 36, digest);
            EXPECT_EQ(name, "other");
            EXPECT_EQ(digest, passwordDigest("secret2"));
        } else {
            const Bytes block = AccountPlatform::tokenBlock(newPlatformId);
            ASSERT_GE(proof.size(), 8 + block.size());
            EXPECT_EQ(Bytes(proof.begin() + 8, proof.begin() + 8 + block.size()), block);
            EXPECT_EQ(defaults->getStringForKey("ZVGUID"), newPlatformId);
        }
        EXPECT_TRUE(defaults->getBoolForKey("ZVAccountSaved", false));
        EXPECT_EQ(defaults->getStringForKey("SwitchAccountName"), "");
    }
}

// A chosen language passes through the transition scene, whose reload re-synchronises over the
// game connection in force and enters the village again with the language's texts; a second
// choice in the same run reloads as well (the string tables are emptied before they are read
// again, which a key they still held would stop).
TEST_F(Synchronization, AChosenLanguageReentersTheVillageAndASecondChoiceReloadsAsWell) {
    resources.write("config/string/_index.xml", "<files><file name=\"ui\"/></files>");
    resources.write("config/string/ui.xml",
                    "<strings><string name=\"notice\" value=\"公告\"/></strings>");
    resources.write("local/enus/config/string/ui.xml",
                    "<strings><string name=\"notice\" value=\"Notice\"/></strings>");
    installAccountScreens();
    LanguageSetting::load();
    StringTable::shared().clear();
    ASSERT_TRUE(StringTable::shared().load());
    open(SynchronizationLayer::kLogin);
    ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
    const int accepted = world->server().clientsAccepted();
    const size_t proofs = login.proofs().size();
    struct Case {
        int32_t id;
        const char* notice;
    };
    for (const Case& c : {Case{2, "Notice"}, Case{1, "公告"}}) {
        SCOPED_TRACE(c.id);
        GameScene* before = dynamic_cast<GameScene*>(director->getRunningScene());
        LanguageSetting::instance()->set(c.id);
        ASSERT_TRUE(frames->stepUntil([&] { return loading(); }));
        keepRunningLayer();
        EXPECT_EQ(layer->mode(), SynchronizationLayer::kResync);
        EXPECT_STREQ(StringTable::shared().get("notice"), c.notice);
        ASSERT_TRUE(frames->stepUntil([&] { return inVillage(); })) << lastState;
        EXPECT_NE(director->getRunningScene(), before) << "a new village";
        EXPECT_EQ(layer->received(), 8) << "the eight kinds of a re-synchronisation";
    }
    EXPECT_EQ(world->server().clientsAccepted(), accepted) << "over the same connection";
    EXPECT_EQ(login.proofs().size(), proofs) << "no new login";
}

}  // namespace
