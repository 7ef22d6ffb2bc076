/*
 * Runs the login screen of the own channel against a loopback HTTP server for the server list and
 * a loopback login server for the sign-in. A test sets the user defaults and the device name,
 * opens the screen, waits until the list was read and then taps; the results are read from the
 * defaults, the saved file, the recorded openings and the servers. The defaults and the
 * configuration have to be set before the screen is opened, which takes its account and its list
 * address from them. Configuration, platform, opener and HTTP client are shared singletons, so the
 * fixture restores or clears them after each test.
 */
#include "game/account/ZVLoginLayer.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/PopLoginLayer.h"
#include "game/account/ServerListRetry.h"
#include "game/account/SynScene.h"
#include "game/account/XMLDownloader.h"
#include "game/account/ZVLoginScene.h"
#include "game/account/serverSelection.h"
#include "game/account/showSynchronizationScreen.h"
#include "game/data/ClientConfig.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/account/ServerChoiceLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tools/loopback/LoopbackLoginServer.h"

namespace {

using namespace login_layouts;

// Carries the same 1.0.2 that configure() writes as client_version, so change the two together.
constexpr const char* kZVLoginLayerListTarget = "/vuzodi/login_list_1.0.2.xml";
// The id of the account "abc": its three character codes packed into the top three bytes.
constexpr const char* kAbcId = "1633837824";

const char* const kZVLoginLayerLoadLayout = R"(
node SynchronizationLayer {
  size contentSize 96 64 0
  node CCNode root mRoot { size contentSize 80 8 0 }
  node CCLabelTTF root mText { }
  node CCLabelTTF root mVer { }
  node CCSprite root mBackgroundIcon { }
}
)";

// The own channel's login read from its written layouts, its list served by the loopback HTTP
// server and naming the loopback login server; the synchronisation screen is a recorder unless
// a test installs the real one. Frames of 10 ms.
class OwnPlatformLogin : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(login.ok());
        writeLayout(ZVLoginLayer::kLayout, kZVLoginLayout);
        writeLayout(PopLoginLayer::kLayout, kPopLoginLayout);
        writeLayout("layout/interface/load.ccbi", kZVLoginLayerLoadLayout);
        writeLayout("layout/interface/serverchoice.ccbi", kServerListLayout);
        writeLayout("layout/common/serverchoice_btn.ccbi", kServerButtonLayout);
        writeLayout("layout/common/serverchoice_container.ccbi", kServerListContainerLayout);
        writeImage("layout/layoutpic/c_logo.png", 4, 4, kWhite);
        // Has to come after the server is up, as the configuration names its host and port. The
        // empty argument leaves the device name unset.
        configure("");
        AccountPlatform::instance()->setChannelId(0);
        // Kept so that TearDown() can put it back; the recorder installed next points to this
        // fixture and must not outlive it.
        previousOpener = SynchronizationRequests::instance()->opener();
        // Entering with a completed sign-in calls the opener, so the list of modes shows how often
        // that happened. The flag is not recorded.
        SynchronizationRequests::instance()->setOpener(
            [this](int32_t mode, int32_t flag) { openings.push_back(mode); });
        // The list has to be in place before a test starts the screen, which downloads it at once.
        // Tests that want another answer replace it before start() or open().
        server.answer(kZVLoginLayerListTarget, LoopbackHttpServer::ok(list()));
    }
    void TearDown() override {
        SynchronizationRequests::instance()->setOpener(previousOpener);
        AccountPlatform::instance()->setOwnSignIn(nullptr);
        // Null if the test failed before a screen was up.
        if (layer) layer->release();
        director->replaceScene(CCScene::create());
        frames->step(2);
        CCHttpClient::destroyInstance();
        clientConfig().clear();
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        AccountPlatform::instance()->setReady(false);
        UITest::TearDown();
    }
    void configure(const std::string& fakeMac) {
        const std::string host = server.url("").substr(std::string("http://").size());
        resources.write("config/client.xml",
                        "<client><option name=\"client_version\" value=\"1.0.2\"/>"
                        "<option name=\"update_server\" value=\"" +
                            host + "\"/><option name=\"fake_mac\" value=\"" + fakeMac +
                            "\"/></client>");
        // Cleared before loading so that no option of an earlier call stays behind; a test may
        // configure more than once.
        clientConfig().clear();
        loadClientConfig();
    }

    // Runs a new login screen and keeps its layer.
    void start() {
        ZVLoginScene* scene = ZVLoginScene::create();
        ASSERT_NE(scene, nullptr);
        director->replaceScene(scene);
        frames->step();
        if (layer) layer->release();
        layer = dynamic_cast<ZVLoginLayer*>(
            static_cast<CCNode*>(scene->getChildren()->objectAtIndex(0)));
        ASSERT_NE(layer, nullptr);
        layer->retain();
    }
    // The same, and runs frames until the list was read.
    void open() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(frames->stepUntil([&] { return layer->parsed(); }));
    }
    void tap(const CCPoint& point) {
        touches->tap(0, point);
        frames->step(2);
    }
    // Null once the popup has closed, which is how the tests see that it did.
    PopLoginLayer* popup() const {
        for (CCObject* child : *layer->getChildren())
            if (auto* found = dynamic_cast<PopLoginLayer*>(child)) return found;
        return nullptr;
    }
    // Adds to the text already in the box; the test of the short password relies on this to
    // complete it with one more character.
    static void type(CursorTextBox* box, const std::string& text) {
        box->beginInput();
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                static_cast<int>(text.size()));
        box->endInput();
    }
    // One open server, the loopback login server.
    std::string list() const {
        // The port is that of the running login server, so entering connects to it. The entry has
        // no zone, and the screen then stores zone 1.
        return "<list><login id=\"1\" state=\"1\" name=\"One\" ip=\"127.0.0.1\" port=\"" +
               std::to_string(login.port()) + "\"/></list>";
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // The user-default file as written on disk.
    static std::string savedFile() {
        // Reads the file on disk, so a value found here was flushed and not merely set in memory.
        std::ifstream in(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                         CCUserDefault::kFileName);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Call it before open(), since the screen shows the saved account as it opens. No password is
    // stored: the sign-in here needs the name alone.
    void saveAccountAbc() {
        defaults()->setBoolForKey("ZVAccountSaved", true);
        defaults()->setStringForKey("AccountName", "abc");
    }

    LoopbackHttpServer server;
    LoopbackLoginServer login;
    ZVLoginLayer* layer = nullptr;
    std::vector<int32_t> openings;
    std::function<void(int32_t, int32_t)> previousOpener;
};

TEST_F(OwnPlatformLogin, TheSavedAccountSignsInWithItsNameHashWhichTheLoginServerReceives) {
    saveAccountAbc();
    // The real opener replaces the recorder, so that the tap goes on to the synchronisation scene
    // and from there to the login server.
    SynchronizationRequests::instance()->setOpener(showSynchronizationScreen);
    AccountPlatform::instance()->setReady(true);
    login.expectToken(kAbcId);
    // The server holds its replies back, so the login stays at the proof and the synchronisation
    // scene is still running when it is looked at.
    login.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(layer->loginButton()->isVisible());
    EXPECT_TRUE(layer->logoutButton()->isVisible());
    EXPECT_STREQ(layer->accountName()->getString(), "abc");
    EXPECT_EQ(defaults()->getIntegerForKey(kZoneIdKey, 0), 1) << "the own list names no zone";

    tap(kEnter);
    EXPECT_EQ(defaults()->getStringForKey("ZVGUID", ""), kAbcId);
    ASSERT_TRUE(frames->stepUntil([&] { return !login.proofs().empty(); }));
    const Bytes proof = login.proofs().front();
    const Bytes block = AccountPlatform::tokenBlock(kAbcId);
    // The token block begins after eight leading bytes. The length is asserted first because the
    // range below would otherwise run past the end.
    ASSERT_GE(proof.size(), 8 + block.size());
    EXPECT_EQ(Bytes(proof.begin() + 8, proof.begin() + 8 + block.size()), block);
    EXPECT_NE(dynamic_cast<SynScene*>(director->getRunningScene()), nullptr);
}

TEST_F(OwnPlatformLogin, TheUserIdIsTheSignedHashOfTheNameOrOfTheDevice) {
    // A name whose hash has its top bit set.
    std::string negative;
    // Which name hashes to a negative number depends on the hash function, so it is searched for
    // among "player_a" to "player_z" and not written down. The assertion after the loop stops the
    // test if none is found.
    for (char c = 'a'; negative.empty() && c <= 'z'; ++c) {
        const std::string name = std::string("player_") + c;
        if (static_cast<int32_t>(hashName(name.c_str())) < 0) negative = name;
    }
    ASSERT_FALSE(negative.empty());
    struct Case {
        bool saved;
        std::string name, fakeMac, id;
    };
    const Case cases[] = {
        {true, "abc", "", kAbcId},
        {true, negative, "", std::to_string(static_cast<int32_t>(hashName(negative.c_str())))},
        {false, "", "abc", kAbcId},  // the guest of the device "abc" is the account "abc"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.fakeMac);
        configure(c.fakeMac);
        defaults()->setBoolForKey("ZVAccountSaved", c.saved);
        defaults()->setStringForKey("AccountName", c.name);
        // The first and the last case expect the same id, so an id left from an earlier round
        // could pass for a new one.
        defaults()->setStringForKey("ZVGUID", "");
        openings.clear();
        ASSERT_NO_FATAL_FAILURE(open());
        tap(kEnter);
        EXPECT_EQ(defaults()->getStringForKey("ZVGUID", ""), c.id);
        // One opening in mode 1 for each enter; the list was emptied above, so earlier rounds do
        // not count.
        EXPECT_EQ(openings, std::vector<int32_t>{1});
        EXPECT_FALSE(layer->loginPending());
    }
}

TEST_F(OwnPlatformLogin, AfterLogoutTheNextEnterIsTheGuests) {
    saveAccountAbc();
    // Gives the device a name, from which the guest's id is worked out after the logout.
    configure("device-7");
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(layer->accountPad()->isVisible());
    tap(kLogout);
    EXPECT_TRUE(layer->loginButton()->isVisible());
    EXPECT_FALSE(layer->logoutButton()->isVisible());
    EXPECT_FALSE(layer->accountPad()->isVisible());
    // Looks at the file, since the logout has to hold after a restart as well.
    EXPECT_NE(savedFile().find("<ZVAccountSaved>false</ZVAccountSaved>"), std::string::npos)
        << "flushed";
    tap(kEnter);
    // The id is now the hash of the device name and no longer that of "abc".
    EXPECT_EQ(defaults()->getStringForKey("ZVGUID", ""),
              std::to_string(static_cast<int32_t>(hashName("device-7"))));
}

TEST_F(OwnPlatformLogin, ThePopupSavesTheAccountOnlyOnceAFullPasswordSignsIn) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap(kAccountPopup);
    PopLoginLayer* pop = popup();
    ASSERT_NE(pop, nullptr);
    // Twenty frames, or 200 ms, let the popup finish opening before it is tapped.
    frames->step(20);
    EXPECT_TRUE(pop->isVisible());
    tap(kOutside);
    ASSERT_EQ(popup(), pop) << "a tap outside keeps it";

    type(pop->nameBox(), "abc");
    // Five characters are one too few, so the popup shows a notice and neither saves the account
    // nor opens the synchronisation.
    type(pop->passwordBox(), "12345");
    tap(kLogin);
    EXPECT_NE(std::string(pop->notice()->getString()).find("password_too_short"),
              std::string::npos);
    EXPECT_EQ(defaults()->getStringForKey("AccountName", ""), "");
    EXPECT_FALSE(defaults()->getBoolForKey("ZVAccountSaved", false));
    EXPECT_TRUE(openings.empty());

    // The box still holds "12345", so this makes "123456", which is long enough.
    type(pop->passwordBox(), "6");
    tap(kLogin);
    EXPECT_EQ(defaults()->getStringForKey("AccountName", ""), "abc");
    EXPECT_EQ(defaults()->getStringForKey("AccountPW", ""), passwordDigest("123456"))
        << "the digest, never the password";
    EXPECT_NE(savedFile().find("<ZVAccountSaved>true</ZVAccountSaved>"), std::string::npos)
        << "flushed";
    EXPECT_EQ(defaults()->getStringForKey("ZVGUID", ""), kAbcId);
    EXPECT_EQ(openings, std::vector<int32_t>{1});
}

TEST_F(OwnPlatformLogin, ARefusedSignInShowsItsTextForFiveSecondsThenFades) {
    // The hook answers inside the tap itself, so the sign-in is already over when the tap returns.
    AccountPlatform::instance()->setOwnSignIn(
        [](const std::string&, const std::string&, const AccountPlatform::OwnLoginAnswer& answer) {
            answer(-9, 0);
        });
    ASSERT_NO_FATAL_FAILURE(open());
    tap(kAccountPopup);
    PopLoginLayer* pop = popup();
    ASSERT_NE(pop, nullptr);
    type(pop->nameBox(), "abc");
    type(pop->passwordBox(), "123456");
    tap(kLogin);
    EXPECT_FALSE(pop->loginPending());
    EXPECT_NE(std::string(pop->notice()->getString()).find("zv_login_error_password"),
              std::string::npos);
    EXPECT_EQ(pop->notice()->getOpacity(), 255);
    EXPECT_FALSE(defaults()->getBoolForKey("ZVAccountSaved", false));
    // The tap ran two frames of its own, so this reaches about 4.92 seconds after the answer, just
    // short of five. The next step reaches about 6.5 seconds, by which time the fade has ended.
    frames->stepBy(4.9f);
    EXPECT_EQ(pop->notice()->getOpacity(), 255);
    frames->stepBy(1.6f);
    EXPECT_EQ(pop->notice()->getOpacity(), 0);
    EXPECT_TRUE(openings.empty());

    // "onClose" closes the popup; the same answer to the screen's own enter.
    tap(kClose);
    EXPECT_EQ(popup(), nullptr);
    // The hook is still installed, so the screen's own sign-in gets the same refusal and shows it
    // on its own label, not on that of the popup.
    tap(kEnter);
    EXPECT_NE(std::string(layer->notice()->getString()).find("zv_login_error_password"),
              std::string::npos);
    EXPECT_FALSE(layer->loginPending());
}

TEST_F(OwnPlatformLogin, ThePopupsPadRisesAboveAKeyboardThatWouldCoverThePasswordField) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap(kAccountPopup);
    PopLoginLayer* pop = popup();
    ASSERT_NE(pop, nullptr);
    // The resting position, from which each rise is measured and to which the pad has to return.
    const CCPoint saved = pop->mainPad()->getPosition();
    CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
    // The password field spans y 25 to 35 on the window.
    struct Case {
        float keyboardTop;
        float padY;  // once the keyboard has shown
    };
    // The pad rises by the height that the keyboard reaches above the field's lower edge at 25. A
    // top of 20 stays below it and moves nothing, 30 gives 30 - 25 = 5, and 40 gives 15.
    const Case cases[] = {{20, 0}, {30, 5}, {40, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboardTop);
        CCIMEKeyboardNotificationInfo info;
        info.end = CCRect(0, 0, 96, c.keyboardTop);
        info.duration = 0.25f;
        ime->dispatchKeyboardWillShow(info);
        // Thirty frames are 0.3 seconds, a little more than the 0.25 that the keyboard takes, so
        // the pad has come to rest.
        frames->step(30);
        EXPECT_FLOAT_EQ(pop->mainPad()->getPositionY(), saved.y + c.padY);
        // Hiding brings the pad back down, so the next case starts from the same place.
        ime->dispatchKeyboardWillHide(info);
        frames->step(30);
        EXPECT_FLOAT_EQ(pop->mainPad()->getPositionY(), saved.y);
    }
}

TEST_F(OwnPlatformLogin, TheListIsReadAgainAsRecordsSoAnyEntryWithAnIdJoins) {
    // Five elements, of which two become servers: "One" with id 1 and "Seven" with id 7. The
    // second entry of id 1 comes too late, id 8 has a host name for an address, and the parameters
    // carry no id.
    server.answer(kZVLoginLayerListTarget,
                  LoopbackHttpServer::ok("<list><login id=\"1\" state=\"0\" name=\"One\" "
                                         "ip=\"127.0.0.1\" port=\"5001\" zone=\"4\"/>"
                                         "<extra id=\"1\" state=\"1\" name=\"Again\"/>"
                                         "<extra id=\"7\" state=\"1\" name=\"Seven\" "
                                         "ip=\"127.0.0.7\" port=\"5007\"/>"
                                         "<extra id=\"8\" state=\"1\" ip=\"host.example\"/>"
                                         "<params><ZVRegister>http://127.0.0.1/reg</ZVRegister>"
                                         "</params></list>"));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(layer->serverTable.size(), 2u) << "no address that is not dotted IPv4";
    EXPECT_EQ(layer->serverTable.at(1).name, "One") << "an id read first stays";
    // "One" has state 0 and "Seven" state 1, and the latter becomes the current server, whose
    // address and port are stored.
    EXPECT_EQ(layer->currentServerId, 7);
    EXPECT_STREQ(layer->recommend()->getString(), "Seven");
    EXPECT_EQ(defaults()->getStringForKey(kLoginServerIpKey, ""), "127.0.0.7");
    EXPECT_EQ(defaults()->getIntegerForKey(kLoginServerPortKey, 0), 5007);
    // The zone 4 in the list belongs to "One", which was not chosen; "Seven" names none, so 1 is
    // stored.
    EXPECT_EQ(defaults()->getIntegerForKey(kZoneIdKey, 0), 1);
    EXPECT_EQ(AccountPlatform::instance()->pageUrl("ZVRegister"), "http://127.0.0.1/reg");
}

TEST_F(OwnPlatformLogin, AfterAFailedDownloadTheListIsAskedAgainAndTheGuestEntersOnceItCame) {
    server.answer(kZVLoginLayerListTarget, LoopbackHttpServer::status(503));
    // Uses start() because the list will not be read while the server answers 503.
    ASSERT_NO_FATAL_FAILURE(start());
    const auto failed = [&] { return layer->downloader()->status() == XMLDownloader::kNoAnswer; };
    ASSERT_TRUE(frames->stepUntil(failed));
    // One more frame after the download's status has changed, so that the layer can react to it
    // and show its text.
    frames->step();
    auto* line = static_cast<CCLabelTTF*>(layer->warning()->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(line->getString(), StringTable::shared().get(ServerListRetry::kFailedTextKey));
    // Without a list there is no server to enter, so the tap opens nothing.
    tap(kEnter);
    EXPECT_TRUE(openings.empty());

    // The screen is not started again: the new answer is fetched by the layer's own next attempt,
    // and entering works from then on.
    server.answer(kZVLoginLayerListTarget, LoopbackHttpServer::ok(list()));
    ASSERT_TRUE(frames->stepUntil([&] { return layer->parsed(); }));
    EXPECT_STREQ(layer->recommend()->getString(), "One");
    tap(kEnter);
    EXPECT_EQ(openings, std::vector<int32_t>{1});
}

}  // namespace
