#include "game/account/SwitchAccountNode.h"

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/GetBackByMobileLayer.h"
#include "game/account/SwitchWarningLayer.h"
#include "game/account/ZVBindAccountLayer.h"
#include "game/data/PlayerState.h"
#include "game/data/SavedAccount.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/AccountScreenTest.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// The switch form in its text-input popup; the login account "old", the game account "hero"
// shown as "Shown".
class SwitchForm : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        PlayerState::instance()->record().setAccountName("hero");
        PlayerState::instance()->record().setName("Shown");
        defaults()->setStringForKey("AccountName", "old");
        defaults()->setStringForKey("AccountPW", passwordDigest("oldpass"));
        defaults()->setBoolForKey("ZVAccountSaved", false);
        defaults()->flush();
    }
    void TearDown() override {
        for (const char* key :
             {"AccountName", "AccountPW", "SwitchAccountName", "SwitchAccountPW", "ZVGUID"})
            defaults()->setStringForKey(key, "");
        defaults()->setBoolForKey("ZVAccountSaved", false);
        defaults()->flush();
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        AccountScreenTest::TearDown();
    }
    void open(bool bound) {
        PlayerState::instance()->record().setI32At(PlayerRecord::kAccountState, bound ? 1 : 0);
        input = openAccountForm(nullptr, AccountForm::Switch);
        ASSERT_NE(input, nullptr);
        form = dynamic_cast<SwitchAccountNode*>(input->content());
        ASSERT_NE(form, nullptr);
        frames->step();
    }
    void fill(const std::string& account, const std::string& password) {
        form->accountBox()->setText("");
        type(form->accountBox(), account);
        form->passwordBox()->setText("");
        type(form->passwordBox(), password);
    }
    SwitchWarningLayer* warning() const {
        return dynamic_cast<SwitchWarningLayer*>(findPopup("SwitchWarningLayer", form));
    }
    // Types the text a key at a time, as the keyboard does.
    static void typeKeys(CursorTextBox* box, const std::string& text) {
        for (char key : text) type(box, std::string(1, key));
    }
    // The string table holds the bound notice's text with the account name's placeholder.
    void writeBoundNotice(const std::string& text) {
        resources.write("config/string/_index.xml", "<files><file name=\"ui\"/></files>");
        resources.write(
            "config/string/ui.xml",
            "<strings><string name=\"switch_notice_text2\" value=\"" + text + "\"/></strings>");
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
    }
    bool showsBound() const {
        return form->boundBackground()->isVisible() && !form->unboundBackground()->isVisible() &&
               std::string(form->bindStateTitleLabel()->getString()) ==
                   StringTable::shared().get("switch_account_notice_title2");
    }
    static bool inputOpen() { return findPopup("InputLayer", nullptr) != nullptr; }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // Runs frames until the switch's pending account has left the user defaults.
    bool answered() {
        return frames->stepUntil(
            [] { return defaults()->getStringForKey("SwitchAccountName").empty(); });
    }

    InputLayer* input = nullptr;
    SwitchAccountNode* form = nullptr;
};

TEST_F(SwitchForm, InvalidInputShowsItsNoticeAndSendsNothing) {
    open(false);
    struct Case {
        const char* account;
        const char* password;
        const char* notice;
    };
    const Case cases[] = {{"", "secret1", "can_not_be_empty_account"},
                          {"other", "", "can_not_be_empty_password"},
                          {"other", "abcde", "password_too_short"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        fill(c.account, c.password);
        tap(kFormCommit);
        EXPECT_TRUE(lastNoticeIs(c.notice));
        EXPECT_EQ(warning(), nullptr);
    }
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_change_account").empty());
}

TEST_F(SwitchForm, AnUnboundAccountIsWarnedFirstAndTheConfirmSends) {
    open(false);
    EXPECT_EQ(std::string(form->bindStateTitleLabel()->getString()),
              StringTable::shared().get("switch_account_notice_title1"));
    fill("other", "secret2");
    type(form->passwordBox(), "\n");  // Return acts as the switch button
    ASSERT_NE(warning(), nullptr);
    warning()->onClickedabolish(nullptr, 0);
    frames->step();
    EXPECT_EQ(warning(), nullptr);
    EXPECT_EQ(form->accountBox()->realText(), "other") << "cancel keeps the texts";

    tap(kFormCommit);
    ASSERT_NE(warning(), nullptr);
    // The confirm checks again before it sends.
    form->passwordBox()->setText("");
    type(form->passwordBox(), "abc");
    form->submit(nullptr, 0);
    EXPECT_TRUE(lastNoticeIs("password_too_short"));
    EXPECT_TRUE(inputOpen());
    form->passwordBox()->setText("");
    type(form->passwordBox(), "secret2");
    form->submit(nullptr, 0);
    EXPECT_FALSE(inputOpen()) << "the form and its warning close";
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountName"), "other");
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountPW"), passwordDigest("secret2"));
    ASSERT_TRUE(waitForRequests("NET_SIC_change_account", 1));
    const Bytes sent = world.server().requestsNamed("NET_SIC_change_account")[0];
    ASSERT_EQ(sent.size(), 76u);
    NetReader r(sent.data(), sent.size());
    std::string account, digest;
    r.textAt(8, 32, account);
    r.textAt(40, 36, digest);
    EXPECT_EQ(account, "other");
    EXPECT_EQ(digest, passwordDigest("secret2"));
}

TEST_F(SwitchForm, ABoundAccountSendsAtOnceAndOffersRecovery) {
    open(true);
    EXPECT_TRUE(form->boundBackground()->isVisible());
    EXPECT_FALSE(form->unboundBackground()->isVisible());
    fill("other", "secret2");
    form->onSwitch(nullptr, 0);
    EXPECT_EQ(warning(), nullptr);
    frames->step();
    EXPECT_FALSE(inputOpen());
    ASSERT_TRUE(waitForRequests("NET_SIC_change_account", 1));

    open(true);
    form->onForgetPassword(nullptr, 0);
    frames->step();
    bool recovery = false;
    for (CCObject* child : *getUIRoot()->getChildren())
        recovery = recovery || dynamic_cast<GetBackByMobileLayer*>(child) != nullptr;
    EXPECT_TRUE(recovery);
    EXPECT_FALSE(inputOpen());
}

TEST_F(SwitchForm, RecoveryOfAnUnboundAccountIsRefused) {
    open(false);
    form->onForgetPassword(nullptr, 0);
    EXPECT_TRUE(lastNoticeIs("switch_account_warning"));
    EXPECT_TRUE(inputOpen());
}

// The bound notice takes the account's name (not the shown name) into its one placeholder; a
// text with another directive is shown as it stands, never used as a format.
TEST_F(SwitchForm, TheBoundNoticeTakesOnlyTheNameItExpects) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{"Bound to %s.", "Bound to hero."},
                          {"Bound to %s %n %x.", "Bound to %s %n %x."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        resources.write("config/string/_index.xml", "<files><file name=\"ui\"/></files>");
        resources.write("config/string/ui.xml",
                        std::string("<strings><string name=\"switch_notice_text2\" value=\"") +
                            c.text + "\"/></strings>");
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        open(true);
        EXPECT_EQ(std::string(form->bindStateLabel()->getString()), c.shown);
        input->close();
        frames->step();
    }
    StringTable::shared().clear();
}

// On the own channel a switch signs in to the own platform: the form takes every name and
// password width that platform's bind and login take, and the own-platform account they save
// counts as bound. Elsewhere the letters-and-digits rule and the game account's flag hold.
TEST_F(SwitchForm, OnTheOwnChannelTheFormTakesTheOwnPlatformsAccounts) {
    const std::string name = "Halvard.77_" + std::string(21, 'a');  // 32 units
    const std::string password(30, 'p');
    struct Case {
        int32_t channel;
        bool ownAccountSaved;
        std::string keptName;
        size_t keptPassword;
        bool bound;
    };
    const Case cases[] = {
        {3, false, "Halvard77" + std::string(11, 'a'), 20, false},
        {3, true, "Halvard77" + std::string(11, 'a'), 20, false},
        {0, false, name, 30, false},
        {0, true, name, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "channel " << c.channel << ", own account saved " << c.ownAccountSaved);
        AccountPlatform::instance()->setChannelId(c.channel);
        setZVAccountSaved(c.ownAccountSaved, false);
        open(false);
        typeKeys(form->accountBox(), name);
        typeKeys(form->passwordBox(), password);
        EXPECT_EQ(form->accountBox()->realText(), c.keptName);
        EXPECT_EQ(form->passwordBox()->realText().size(), c.keptPassword);
        EXPECT_EQ(showsBound(), c.bound);
        input->close();
        frames->step();
    }
}

// Right after the own platform's bind says so, the switch form reads the account as bound,
// names it, and takes it as it was typed into the bind.
TEST_F(SwitchForm, OnTheOwnChannelTheAccountJustBoundReadsAsBoundAndCanBeTyped) {
    AccountPlatform::instance()->setChannelId(0);
    ASSERT_NO_FATAL_FAILURE(writeBoundNotice("Bound to %s."));
    writeLayout(ZVBindAccountLayer::kLayout, login_layouts::kBindLayout);
    writeLayout("layout/interface/tyjm_xg.ccbi", msgbox_layouts::kCommonMsgboxEx);
    auto* bind = dynamic_cast<ZVBindAccountLayer*>(
        openPopup(ZVBindAccountLayer::kLayout, "ZVBindAccountLayer",
                  ZVBindAccountLayerLoader::loader(), nullptr, getUIRoot(), 1, 1, 1, 2, 0));
    ASSERT_NE(bind, nullptr);
    bind->show(90);
    frames->step();
    typeKeys(bind->nameBox(), "Halvard.77");
    typeKeys(bind->passwordBox(), "secret77");
    bind->onBind(nullptr, 0);
    ASSERT_TRUE(frames->stepUntil([] { return zvAccountSaved(); }));
    ASSERT_EQ(defaults()->getStringForKey("AccountName"), "Halvard.77");

    open(false);
    EXPECT_TRUE(showsBound());
    EXPECT_EQ(std::string(form->bindStateLabel()->getString()), "Bound to Halvard.77.");
    typeKeys(form->accountBox(), "Halvard.77");
    typeKeys(form->passwordBox(), "secret77");
    EXPECT_EQ(form->accountBox()->realText(), "Halvard.77");
    form->onSwitch(nullptr, 0);
    EXPECT_EQ(warning(), nullptr) << "a bound account is not warned";
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountName"), "Halvard.77");
    StringTable::shared().clear();
}

// A switch closes the session on its way to its login; the village, seeing the session gone, must
// not add a login of its own. The fixture has no OK-box layout, so the village's notice would be
// the native box, which leads straight on to a login: the count shows it is not told.
TEST_F(SwitchForm, TheAnswerSwitchesOnlyOnSuccessAndDropsThePendingAccountEitherWay) {
    struct Case {
        uint32_t result;
        int32_t channel;
        const char* account;
        bool newLogin;
    };
    const Case cases[] = {{0, 3, "old", false}, {1, 3, "other", true}, {1, 0, "other", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " on channel " << c.channel);
        AccountPlatform::instance()->setChannelId(c.channel);
        LoopbackAccountAnswers answers;
        answers.switchAccount = c.result;
        world.setAccountAnswers(answers);
        if (!SimpleNetSession::instance()->isConnected())
            ASSERT_NO_FATAL_FAILURE(connectGameSession(world.port()));
        const int logins = SynchronizationRequests::instance()->count();
        open(true);
        fill("other", "secret2");
        tap(kFormCommit);
        ASSERT_TRUE(answered());
        EXPECT_EQ(defaults()->getStringForKey("SwitchAccountPW"), "");
        EXPECT_EQ(defaults()->getStringForKey("AccountName"), c.account);
        EXPECT_EQ(defaults()->getBoolForKey("ZVAccountSaved", false), c.newLogin);
        EXPECT_EQ(SynchronizationRequests::instance()->count(), logins + (c.newLogin ? 1 : 0));
        if (c.newLogin) {
            EXPECT_EQ(SynchronizationRequests::instance()->lastMode(), 1);
            EXPECT_EQ(defaults()->getStringForKey("AccountPW"), passwordDigest("secret2"));
        } else {
            EXPECT_TRUE(lastNoticeIs("switch_account_error"));
        }
        if (c.channel == 0)
            EXPECT_EQ(defaults()->getStringForKey("ZVGUID"),
                      std::to_string(static_cast<int32_t>(hashName("other"))))
                << "the new login proves the new account's platform id";
    }
}

// A switch whose request could not go (the connection is down) leaves no pending account, the
// mark an answer needs to act.
TEST_F(SwitchForm, ASwitchThatCouldNotBeSentLeavesNoPendingAccount) {
    SimpleNetSession::instance()->close();
    open(true);
    fill("other", "secret2");
    form->onSwitch(nullptr, 0);
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountName"), "");
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountPW"), "");
}

// A switch the server leaves unanswered is told as a refusal at the time-out, and its pending
// account goes with the wait: an answer that comes after it switches nothing.
TEST_F(SwitchForm, ASwitchLeftUnansweredIsRefusedAtTheTimeOutAndKeepsNoPendingAccount) {
    LoopbackGameServer silent;
    SimpleNetSession::instance()->close();
    ASSERT_NO_FATAL_FAILURE(connectGameSession(silent.port()));
    open(true);
    fill("other", "secret2");
    tap(kFormCommit);
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountName"), "other");
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountName"), "other") << "still waiting";
    frames->stepBy(1.1f);
    EXPECT_TRUE(lastNoticeIs("switch_account_error"));
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountName"), "");
    EXPECT_EQ(defaults()->getStringForKey("SwitchAccountPW"), "");
    EXPECT_EQ(defaults()->getStringForKey("AccountName"), "old");
}

}  // namespace
