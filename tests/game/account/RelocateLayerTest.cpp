/*
 * Drives the account login screen against a loopback login server and checks which input is
 * refused, how failed attempts are repeated, the bytes of the proof, and what an accepted or
 * refused proof leaves behind. The fixture sets the layouts, server address, opening recorder and
 * salt before it opens the screen. A test types and taps through enter(), then steps frames until
 * the layer's state, the server's list of proofs or the recorded openings show the outcome. The
 * address, opener and salt are shared settings; opener and salt are put back at the end.
 */
#include "game/account/RelocateLayer.h"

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
#include "engine/extension/CCControlButton.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/RelocateScene.h"
#include "game/account/SelelctServerScene.h"
#include "game/account/serverSelection.h"
#include "game/data/PlayerState.h"
#include "game/data/RelocateLogin.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/CipherSettings.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/account/ServerChoiceLayouts.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackLoginServer.h"

namespace {

using namespace login_layouts;

// The digest of "123456" under the salt "test-salt-15chr": MD5 of the two, in hex.
constexpr char kTestSalt[] = "test-salt-15chr";
constexpr char kDigestOf123456[] = "83bfbbbb0c30885bc82ec986fb34c965";

// The account login read from its written layout, proving to the loopback login server over
// real TCP; the synchronisation screen is a recorder. Frames of 10 ms.
class AccountLogin : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(login.ok());
        writeLayout(RelocateLayer::kLayout, kRelocateLayout);
        writeImage(kButtonImage, 4, 4, kWhite);
        // Needed by the server choice, to which an address that cannot be dialled leads.
        writeLayout("layout/interface/comegame.ccbi", kComeGameLayout);
        writeLayout("layout/interface/tyjm_xg.ccbi", msgbox_layouts::kCommonMsgboxEx);
        serverAt("127.0.0.1", login.port());
        // Kept for TearDown: the recorder captures this fixture, so it must not stay installed
        // once the fixture is gone.
        previousOpener = SynchronizationRequests::instance()->opener();
        SynchronizationRequests::instance()->setOpener(
            [this](int32_t mode, int32_t) { openings.push_back(mode); });
        previousSalt = CipherSettings::instance()->passwordSalt();
        // With a fixed salt the digest of "123456" is the constant above, whatever salt was set
        // before.
        CipherSettings::instance()->setPasswordSalt(kTestSalt);
        openScreen();
    }
    // Runs a new screen and keeps its layer.
    void openScreen() {
        RelocateScene* relocate = RelocateScene::create();
        ASSERT_NE(relocate, nullptr);
        director->replaceScene(relocate);
        // The director changes scenes at a frame, so the new screen runs only after this step.
        frames->step();
        if (layer) layer->release();
        // A child of another type gives null, which the check below reports and TearDown skips.
        layer = dynamic_cast<RelocateLayer*>(
            static_cast<CCNode*>(relocate->getChildren()->objectAtIndex(0)));
        ASSERT_NE(layer, nullptr);
        // The fixture holds its own reference, so the layer can still be read after its scene has
        // been replaced; the next openScreen() or TearDown gives it back.
        layer->retain();
    }
    void TearDown() override {
        CipherSettings::instance()->setPasswordSalt(previousSalt);
        SynchronizationRequests::instance()->setOpener(previousOpener);
        if (layer) layer->release();
        director->replaceScene(CCScene::create());
        frames->step(2);
        // The server choice asks for its list over HTTP, so the shared client is ended with the
        // test.
        CCHttpClient::destroyInstance();
        UITest::TearDown();
    }
    static void serverAt(const std::string& ip, int port) {
        defaults()->setStringForKey(kLoginServerIpKey, ip);
        defaults()->setIntegerForKey(kLoginServerPortKey, port);
    }
    static void type(CursorTextBox* box, const std::string& text) {
        // The dispatcher is given no target: the text goes to the box whose input has begun, so
        // each box must begin and end its own.
        box->beginInput();
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                static_cast<int>(text.size()));
        box->endInput();
    }
    // Does not empty the boxes, so tests with several cases open a new screen before each call.
    void enter(const std::string& name, const std::string& password) {
        type(layer->nameBox(), name);
        type(layer->passwordBox(), password);
        touches->tap(0, kLogin);
        frames->step();
    }
    std::string notice() const {
        // A hidden label gives an empty string even if it still holds an old text, so hiding it is
        // enough to see whether a new notice appears.
        return layer->notice()->isVisible() ? layer->notice()->getString() : "";
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // Reads the file on disk and not the object in memory, so it shows just what has been flushed;
    // a file that cannot be opened reads as empty.
    static std::string savedFile() {
        std::ifstream in(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                         CCUserDefault::kFileName);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LoopbackLoginServer login;
    RelocateLayer* layer = nullptr;
    // The mode of each opening of the synchronisation screen, in order: 0 after an accepted proof,
    // 1 for a new start.
    std::vector<int32_t> openings;
    std::function<void(int32_t, int32_t)> previousOpener;
    std::string previousSalt;
};

TEST_F(AccountLogin, InputsAreCheckedBeforeAnyConnection) {
    struct Case {
        const char* name;
        const char* password;
        const char* key;
    };
    const Case cases[] = {
        {"", "123456", "account_null"},
        {"abc", "", "account_pw_null"},
        {"abc", "12345", "password_too_short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NO_FATAL_FAILURE(openScreen());
        enter(c.name, c.password);
        EXPECT_NE(notice().find(c.key), std::string::npos) << notice();
        EXPECT_EQ(layer->state(), RelocateLayer::kIdle);
    }
    // The extra frames give a connection begun by mistake time to send its proof.
    frames->step(5);
    EXPECT_TRUE(login.proofs().empty());
}

// A refused connect is tried again five seconds later, and a proof the login server leaves
// unanswered for its wait ends that attempt too; after the last attempt the screen is idle, its
// buttons lit for another try, and the player is told that the login server cannot be reached.
TEST_F(AccountLogin, ALoginServerThatNeverAnswersIsGivenUpAfterItsAttempts) {
    struct Case {
        const char* name;
        bool refusing;
        size_t proofs;
    };
    const Case cases[] = {
        {"nothing listening", true, 0},
        {"a silent server", false, static_cast<size_t>(RelocateLogin::kAttempts)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openScreen());
        RefusingPort refusing;
        ASSERT_TRUE(refusing.ok());
        login.setSilent(true);
        // The server keeps its proofs from one case to the next, so each case counts from here.
        const size_t proofsBefore = login.proofs().size();
        // Set after the screen was opened and still used, so the address is read no earlier than
        // the tap on login.
        serverAt("127.0.0.1", c.refusing ? refusing.port() : login.port());
        enter("abc", "123456");
        // A proof is left unanswered once the server has it.
        size_t sent = 0;
        const auto leaveProofUnanswered = [&] {
            ASSERT_TRUE(frames->stepUntil([&] { return layer->proofSent(); }));
            ++sent;
            // proofSent() tells the client's side alone. The server must have the proof before the
            // wait runs out, or the connection could end first and the count fall short.
            ASSERT_TRUE(waitUntil([&] { return login.proofs().size() - proofsBefore == sent; }));
            frames->stepBy(RelocateLogin::kProofWaitSeconds + 0.1f);
        };
        // One pass fewer than the attempts, because the last attempt ends in kIdle and not in
        // kWaitRetry; it is followed below the loop.
        for (int attempt = 1; attempt < RelocateLogin::kAttempts; ++attempt) {
            SCOPED_TRACE(attempt);
            if (!c.refusing) ASSERT_NO_FATAL_FAILURE(leaveProofUnanswered());
            ASSERT_TRUE(
                frames->stepUntil([&] { return layer->state() == RelocateLayer::kWaitRetry; }));
            EXPECT_TRUE(layer->loginButton()->getControl()->isGrayScale());
            // Brackets the moment of the retry: with five seconds, the screen still waits at 4.9 s
            // and connects by 5.1 s.
            frames->stepBy(RelocateLogin::kRetrySeconds - 0.1f);
            EXPECT_EQ(layer->state(), RelocateLayer::kWaitRetry);
            frames->stepBy(0.2f);
            EXPECT_EQ(layer->state(), RelocateLayer::kConnecting);
        }
        if (!c.refusing) ASSERT_NO_FATAL_FAILURE(leaveProofUnanswered());
        ASSERT_TRUE(frames->stepUntil([&] { return layer->state() == RelocateLayer::kIdle; }));
        frames->step();
        EXPECT_NE(notice().find("login_server_unreachable"), std::string::npos) << notice();
        EXPECT_FALSE(layer->loginButton()->getControl()->isGrayScale());
        EXPECT_EQ(login.proofs().size() - proofsBefore, c.proofs);
        EXPECT_TRUE(openings.empty());
    }
}

TEST_F(AccountLogin, OneProofGoesOutPerConnectionCarryingTheNameDigestVersionAndZone) {
    // An unanswered proof keeps the connection waiting, so the checks below meet the screen with
    // its proof still out.
    login.setSilent(true);
    const std::string name(20, 'n');  // the longest the box takes
    enter(name, "123456");
    ASSERT_TRUE(frames->stepUntil([&] { return !login.proofs().empty(); }));
    // At 10 ms a frame this is 0.2 s, enough to show a proof that was sent again on each frame.
    frames->step(20);
    ASSERT_EQ(login.proofs().size(), 1u) << "once per connection";
    EXPECT_TRUE(layer->proofSent());
    EXPECT_TRUE(layer->loginButton()->getControl()->isGrayScale());
    const Bytes proof = login.proofs().front();
    // The fields end at 88: id at 0, name in 8 to 39, flag at 40, version at 44, digest in 48 to
    // 79, four zero bytes, zone at 84. The name of 20 characters is filled up with 12 zeros to its
    // 32 bytes.
    ASSERT_EQ(proof.size(), 88u);
    const NetReader r(proof.data(), proof.size());
    uint32_t id = 0, flag = 0, version = 0, zone = 0;
    r.u32At(0, id);
    r.u32At(40, flag);
    r.u32At(44, version);
    r.u32At(84, zone);
    EXPECT_EQ(id, hashName("NET_C2L_proof"));
    EXPECT_EQ(std::string(proof.begin() + 8, proof.begin() + 40), name + std::string(12, '\0'));
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(version, hashName("0.6.0.5")) << "not the version the screen shows";
    EXPECT_EQ(std::string(proof.begin() + 48, proof.begin() + 80), kDigestOf123456);
    EXPECT_EQ(Bytes(proof.begin() + 80, proof.begin() + 84), Bytes(4, 0));
    EXPECT_EQ(zone, 1u) << "the default zone";
}

TEST_F(AccountLogin, AnAcceptedProofSavesTheAccountThenJoinsTheGameServer) {
    login.expectAccount("abc", "123456");
    login.setGameServer(4567, 77);
    // Set once the screen is already open; the 3 read from the proof at the end shows that the
    // zone is taken later than that.
    defaults()->setIntegerForKey(kZoneIdKey, 3);
    enter("abc", "123456");
    ASSERT_TRUE(frames->stepUntil([&] { return !openings.empty(); }));
    EXPECT_EQ(openings, std::vector<int32_t>{0}) << "the synchronisation joins";
    const PlayerState* player = PlayerState::instance();
    EXPECT_EQ(player->gameAddress, 0x0100007Fu);
    EXPECT_EQ(player->gamePort, 4567u);
    EXPECT_EQ(player->loginPlayerId, 77u);
    EXPECT_EQ(player->sessionValid, 1);
    EXPECT_EQ(player->proofDone, 1);
    const std::string file = savedFile();
    EXPECT_NE(file.find("<AccountName>abc</AccountName>"), std::string::npos) << file;
    EXPECT_NE(file.find(std::string("<AccountPW>") + kDigestOf123456 + "</AccountPW>"),
              std::string::npos)
        << "the digest, flushed";
    EXPECT_NE(file.find("<AccountSaved>true</AccountSaved>"), std::string::npos);
    // The "<" ties the search to a value that ends in the password, just before its closing tag;
    // the digest ends in other characters and does not match.
    EXPECT_EQ(file.find("123456<"), std::string::npos) << "no password in the clear";
    EXPECT_FALSE(layer->loginSession()->client().isConnected());
    EXPECT_EQ(layer->state(), RelocateLayer::kIdle);
    uint32_t zone = 0;
    NetReader(login.proofs().front().data(), 88).u32At(84, zone);
    EXPECT_EQ(zone, 3u);
}

TEST_F(AccountLogin, ARefusalShowsItsTextAndTheScreenIsIdleAgain) {
    login.expectAccount("abc", "123456");
    // Name and password are right, so the refusal comes from this result alone.
    login.setResult(3);
    enter("abc", "123456");
    // proofSent() is false before the sending as well as after the answer, so the server's list
    // must also show that the proof arrived.
    ASSERT_TRUE(frames->stepUntil([&] { return !layer->proofSent() && !login.proofs().empty(); }));
    frames->step();
    EXPECT_NE(notice().find("login_error_3"), std::string::npos) << notice();
    EXPECT_EQ(layer->state(), RelocateLayer::kIdle);
    EXPECT_FALSE(layer->loginButton()->getControl()->isGrayScale());
    EXPECT_TRUE(openings.empty());
    EXPECT_FALSE(defaults()->getBoolForKey("AccountSaved", false));

    // Result 4 has no text of its own; the screen is idle again all the same.
    login.setResult(4);
    // The text of the first refusal is still shown; unless it is hidden, notice() would return it
    // again.
    layer->notice()->setVisible(false);
    // The boxes keep their texts, so a tap alone sends the second proof.
    touches->tap(0, kLogin);
    ASSERT_TRUE(
        frames->stepUntil([&] { return login.proofs().size() == 2 && !layer->proofSent(); }));
    frames->step();
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(layer->state(), RelocateLayer::kIdle);
}

TEST_F(AccountLogin, AnAddressThatCannotBeDialledLeadsBackToTheServerChoice) {
    for (const char* address : {"", "login.example"}) {
        SCOPED_TRACE(address);
        // The port is a working one, so the address alone turns the login away. It is set before
        // the screen opens, and each pass needs a new screen because the last one ended in the
        // server choice.
        serverAt(address, login.port());
        ASSERT_NO_FATAL_FAILURE(openScreen());
        enter("abc", "123456");
        frames->step(2);
        EXPECT_NE(dynamic_cast<SelelctServerScene*>(director->getRunningScene()), nullptr);
        EXPECT_TRUE(login.proofs().empty());
    }
}

TEST_F(AccountLogin, ANewStartForgetsOnlyThatAnAccountIsSaved) {
    defaults()->setStringForKey("AccountName", "abc");
    defaults()->setStringForKey("AccountPW", kDigestOf123456);
    defaults()->setBoolForKey("AccountSaved", true);
    touches->tap(0, kNewStart);
    frames->step();
    // The default given is true, so false can come from nothing but the stored value.
    EXPECT_FALSE(defaults()->getBoolForKey("AccountSaved", true));
    EXPECT_EQ(defaults()->getStringForKey("AccountName", ""), "abc");
    EXPECT_EQ(defaults()->getStringForKey("AccountPW", ""), kDigestOf123456);
    EXPECT_EQ(openings, std::vector<int32_t>{1});
}

}  // namespace
