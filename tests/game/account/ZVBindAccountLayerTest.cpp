/*
 * Drives the bind popup by touch and text input and looks at what reaches the game server, the
 * disk and the notices. The usual path starts in bindAs(), which types name and password and taps
 * the button; the platform answers the sign-in, the popup sends a bind request to the game server,
 * and the answer ends in a saved account with a message box or in a notice. Some tests enter
 * halfway: sendBindRequest() skips the sign-in, and a sign-in hook holds the platform's answer
 * back. Session, platform and user defaults are shared singletons, so the fixture's tear-down puts
 * back what its set-up changed.
 */
#include "game/account/ZVBindAccountLayer.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/http/CCHttpClient.h"
#include "game/account/ZVLoginScene.h"
#include "game/data/ItemManager.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

using namespace login_layouts;

// The centre notices posted while it lives, as their texts.
class ZVBindAccountLayerNoticeLog {
public:
    ZVBindAccountLayerNoticeLog() {
        GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this,
                                            &ZVBindAccountLayerNoticeLog::on);
    }
    ~ZVBindAccountLayerNoticeLog() {
        // The same object and method as in the constructor, so that the bus keeps no pointer to a
        // log that is gone.
        GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this,
                                              &ZVBindAccountLayerNoticeLog::on);
    }
    void on(const GameEvent& event) {
        // The cast is unchecked; it holds because the log subscribes to the id of NoticeTextEvent
        // and to no other.
        texts.push_back(static_cast<const NoticeTextEvent&>(event).key);
    }
    std::vector<std::string> texts;
};

// The bind popup over the village's UI root, the game session connected to the loopback game
// world over real TCP. Frames of 10 ms.
class QuickPlayBind : public UITest {
protected:
    // The layouts are written before anything opens them, and the session is connected before the
    // popup that sends over it. If a step fails, the rest is left out and popup stays null, which
    // TearDown() allows for.
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(world.ok());
        writeLayout(ZVBindAccountLayer::kLayout, kBindLayout);
        writeLayout(ZVLoginLayer_kLayout, kZVLoginLayout);
        writeLayout("layout/interface/tyjm_xg.ccbi", msgbox_layouts::kCommonMsgboxEx);
        // The root node's name is what busyOpen() searches for.
        writeLayout("layout/interface/eff_loading.ccbi", R"(
node ScreenMutexLayer {
  size contentSize 100 100 1
  node CCLayerColor { integer tag 9999 size contentSize 20 20 0 position position 38 22 0 }
}
)");
        writeImage(kButtonImage, 4, 4, kWhite);
        AccountPlatform::instance()->setChannelId(0);
        // A fatal failure inside a helper returns from the helper alone; the macro makes it end
        // the set-up too.
        ASSERT_NO_FATAL_FAILURE(connectGameSession(world.port()));
        director->replaceScene(GameScene::create());
        // The director changes scenes at a frame, so one has to run before the popup is placed on
        // the UI root.
        frames->step();
        popup = dynamic_cast<ZVBindAccountLayer*>(
            openPopup(ZVBindAccountLayer::kLayout, "ZVBindAccountLayer",
                      ZVBindAccountLayerLoader::loader(), nullptr, getUIRoot(), 1, 1, 1, 2, 0));
        ASSERT_NE(popup, nullptr);
        // The test's own reference keeps the pointer valid after the popup has left the scene, as
        // when OK leads back to the login. TearDown() gives it back.
        popup->retain();
        popup->show(90);
        frames->step();
    }
    void TearDown() override {
        // A test's hook captures a local variable by reference, so it must not stay installed once
        // the test has returned.
        AccountPlatform::instance()->setOwnSignIn(nullptr);
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        if (popup) popup->release();
        SimpleNetSession::instance()->close();
        director->replaceScene(CCScene::create());
        frames->step(2);
        CCHttpClient::destroyInstance();
        UITest::TearDown();
    }
    static constexpr const char* ZVLoginLayer_kLayout = "layout/interface/comegame_01.ccbi";

    // Input goes through the dispatcher as from a keyboard, and beginInput() makes the box its
    // receiver. The text is added to what the box already holds, so a second attempt in the same
    // test uses pressBind() instead.
    void bindAs(const std::string& name, const std::string& password) {
        for (auto [box, text] :
             {std::pair{popup->nameBox(), name}, std::pair{popup->passwordBox(), password}}) {
            box->beginInput();
            CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                    static_cast<int>(text.size()));
            box->endInput();
        }
        pressBind();
    }
    void pressBind() {
        touches->tap(0, kBind);
        frames->step();
    }
    std::vector<Bytes> bindRequests() {
        return world.server().requestsNamed("NET_SIC_mt_account_bind");
    }
    static bool busyOpen() { return findPopup("ScreenMutexLayer", nullptr) != nullptr; }
    // Gives the first message box directly under the UI root, or null while none is open, so it
    // also serves as the condition to wait for.
    static CommonMsgboxEx* boundBox() {
        for (CCObject* child : *getUIRoot()->getChildren())
            if (auto* box = dynamic_cast<CommonMsgboxEx*>(child)) return box;
        return nullptr;
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // Reads the file and not the defaults in memory, so a value found here has been flushed. A
    // missing file gives an empty string.
    static std::string savedFile() {
        std::ifstream in(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                         CCUserDefault::kFileName);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LoopbackGameWorld world;
    ZVBindAccountLayer* popup = nullptr;
    // Built with the fixture, before SetUp() runs, so it also hears notices posted while the popup
    // opens. Tests that count notices clear it first.
    ZVBindAccountLayerNoticeLog notices;
};

TEST_F(QuickPlayBind, ANegativeUserIdGoesOutAsItsTwosComplementAndOneRequestWaitsAtATime) {
    popup->sendBindRequest(-5);
    popup->sendBindRequest(-5);  // while the first waits: nothing
    EXPECT_TRUE(popup->bindPending());
    ASSERT_TRUE(frames->stepUntil([&] { return !popup->bindPending(); }));
    const auto requests = bindRequests();
    ASSERT_EQ(requests.size(), 1u);
    // Eight bytes come before the id, which is itself eight bytes long with the lowest first. For
    // -5 the lowest byte is 256 - 5 = 251, or 0xFB, and the sign fills the other seven with 0xFF.
    ASSERT_EQ(requests[0].size(), 16u);
    EXPECT_EQ(Bytes(requests[0].begin() + 8, requests[0].end()),
              (Bytes{0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(QuickPlayBind, ABoundAccountIsSavedAndRewardedBeforeOkLeadsBackToTheLogin) {
    // The count is taken beforehand so that the test asks for a gain of one and not for a fixed
    // number.
    const int32_t held = ItemManager::instance()->itemCount(ZVBindAccountLayer::kRewardItem);
    bindAs("abc", "123456");
    EXPECT_FALSE(busyOpen()) << "closed on the platform's answer";
    EXPECT_FALSE(popup->signInPending());
    ASSERT_TRUE(frames->stepUntil([&] { return boundBox() != nullptr; }));
    EXPECT_EQ(boundBox()->getTag(), ZVBindAccountLayer::kBoundBoxTag);
    EXPECT_EQ(ItemManager::instance()->itemCount(ZVBindAccountLayer::kRewardItem), held + 1);
    const std::string file = savedFile();
    EXPECT_NE(file.find("<ZVAccountSaved>true</ZVAccountSaved>"), std::string::npos) << file;
    EXPECT_EQ(defaults()->getStringForKey("AccountName", ""), "abc");
    EXPECT_EQ(defaults()->getStringForKey("AccountPW", ""), passwordDigest("123456"));
    const auto requests = bindRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The low four bytes of the id, at offset 8, are compared as unsigned, so the sign of the hash
    // does not matter here.
    uint32_t low = 0;
    NetReader(requests[0].data(), requests[0].size()).u32At(8, low);
    EXPECT_EQ(low, hashName("abc"));

    // Twenty frames give the box 200 ms before its button is tapped.
    frames->step(20);
    touches->tap(0, msgbox_layouts::kOk);
    frames->step(2);
    EXPECT_NE(dynamic_cast<ZVLoginScene*>(director->getRunningScene()), nullptr);
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected());
}

TEST_F(QuickPlayBind, ARefusedBindSavesNothing) {
    world.setBindResult(0);
    bindAs("abc", "123456");
    // The request ends while frames run; one more frame follows so that the notice is out before
    // the texts are read.
    ASSERT_TRUE(frames->stepUntil([&] { return !popup->bindPending(); }));
    frames->step();
    ASSERT_FALSE(notices.texts.empty());
    EXPECT_NE(notices.texts.back().find("bind_failed"), std::string::npos);
    EXPECT_EQ(boundBox(), nullptr);
    EXPECT_FALSE(defaults()->getBoolForKey("ZVAccountSaved", false));
}

// A bind the server leaves unanswered is refused at the time-out, and the next one goes out.
TEST_F(QuickPlayBind, ABindLeftUnansweredIsRefusedAtTheTimeOut) {
    // A bare server without the game world behind it: it records the requests, and nothing replies
    // to them. The session to the world is closed first so that the next connection goes to this
    // one.
    LoopbackGameServer silent;
    SimpleNetSession::instance()->close();
    ASSERT_NO_FATAL_FAILURE(connectGameSession(silent.port()));
    popup->sendBindRequest(5);
    ASSERT_TRUE(popup->bindPending());
    // The two steps enclose the limit: still waiting one second before it, refused once that
    // second has passed.
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_TRUE(popup->bindPending());
    frames->stepBy(1);
    EXPECT_FALSE(popup->bindPending());
    ASSERT_FALSE(notices.texts.empty());
    EXPECT_NE(notices.texts.back().find("bind_failed"), std::string::npos);
    // A request sent while another waits is dropped, so a second one at the server shows that the
    // time-out cleared the first. It arrives over real TCP, hence the wait.
    popup->sendBindRequest(5);
    EXPECT_TRUE(
        waitUntil([&] { return silent.requestsNamed("NET_SIC_mt_account_bind").size() == 2; }));
}

TEST_F(QuickPlayBind, TheBusyPopupClosesOnEveryPlatformAnswer) {
    struct Case {
        int32_t code;
        const char* notice;  // none for an unknown code
    };
    const Case cases[] = {
        {-100, "zv_login_error_account_forbid"},
        {-9, "zv_login_error_password"},
        {-8, "zv_login_error_account_not_exist"},
        {7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AccountPlatform::OwnLoginAnswer held;
        // The hook keeps the answer instead of giving it, so the test can see the busy popup
        // between the tap and the answer.
        AccountPlatform::instance()->setOwnSignIn(
            [&held](const std::string&, const std::string&,
                    const AccountPlatform::OwnLoginAnswer& answer) { held = answer; });
        notices.texts.clear();
        // The name and password stay in their boxes after a refused sign-in, so later rounds press
        // the button without typing; typing again would lengthen both.
        if (popup->nameBox()->realText().empty())
            bindAs("abc", "123456");
        else
            pressBind();
        ASSERT_TRUE(held);
        EXPECT_TRUE(busyOpen());
        EXPECT_TRUE(popup->signInPending());
        // The answer is handled within this call, so the expectations below need no frame in
        // between.
        held(c.code, 0);
        EXPECT_FALSE(busyOpen());
        EXPECT_FALSE(popup->signInPending());
        if (c.notice) {
            ASSERT_EQ(notices.texts.size(), 1u);
            EXPECT_NE(notices.texts[0].find(c.notice), std::string::npos);
        } else {
            EXPECT_TRUE(notices.texts.empty());
        }
    }
    // None of these codes counts as a sign-in, so the game server was asked for nothing.
    EXPECT_TRUE(bindRequests().empty());
}

}  // namespace
