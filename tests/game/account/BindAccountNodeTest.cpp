/*
 * Follows a bind from the form's checks to the saved login account. The fixture seeds an old login
 * on disk and opens the form; the tests then fill the boxes, commit by tap or Return, and read the
 * request as the loopback world received it. Until the answer comes, the new account is held under
 * separate pending keys in memory. The answer either moves it to the login keys or drops it, and
 * the tests compare the defaults with the file to see which has happened. The last test carries a
 * bound account on into a password change.
 */
#include "game/account/BindAccountNode.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "game/account/ModifyPasswordNode.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/AccountScreenTest.h"

namespace {

// The bind form in its text-input popup, as the account menu opens it, for player 7.
class BindForm : public AccountScreenTest {
protected:
    // The player id and the old login are in place before the form opens. The flush puts "old" on
    // disk, so a later look at the file can tell a kept login from a replaced one.
    void SetUp() override {
        AccountScreenTest::SetUp();
        PlayerState::instance()->record().setU32At(PlayerRecord::kPlayerId, 7);
        defaults()->setStringForKey("AccountName", "old");
        defaults()->setStringForKey("AccountPW", passwordDigest("oldpass"));
        defaults()->flush();
        input = openAccountForm(nullptr, AccountForm::Bind);
        ASSERT_NE(input, nullptr);
        form = dynamic_cast<BindAccountNode*>(input->content());
        ASSERT_NE(form, nullptr);
        frames->step();
    }
    void TearDown() override {
        // The defaults are shared and on disk, so values left here would reach later tests; they
        // are blanked and flushed.
        for (const char* key : {"AccountName", "AccountPW", "BindAccountName", "BindAccountPW"})
            defaults()->setStringForKey(key, "");
        defaults()->flush();
        AccountScreenTest::TearDown();
    }

    void fill(const std::string& account, const std::string& password,
              const std::string& confirmation, const std::string& mobile) {
        const std::pair<CursorTextBox*, std::string> boxes[] = {
            {form->accountBox(), account},
            {form->passwordBox(), password},
            {form->confirmationBox(), confirmation},
            {form->mobileBox(), mobile}};
        // Typing appends, so each box is cleared first. The text goes through the IME path, so the
        // box's own input rules apply to it.
        for (const auto& [box, text] : boxes) {
            box->setText("");
            type(box, text);
        }
    }
    static bool inputOpen() { return findPopup("InputLayer", nullptr) != nullptr; }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // Reads the file afresh instead of asking the defaults object, which shows what has been
    // flushed and not merely set. A file that cannot be opened gives an empty text.
    static std::string savedFile() {
        std::ifstream in(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                         CCUserDefault::kFileName);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Fills the form validly and commits with Return on the mobile box.
    void bind() {
        fill("abc", "secret1", "secret1", "");
        // The number and the Return arrive in one insertion, and the Return commits the form once
        // the number is in the box.
        type(form->mobileBox(), "13800000000\n");
    }

    InputLayer* input = nullptr;
    BindAccountNode* form = nullptr;
};

TEST_F(BindForm, InvalidInputShowsItsNoticeAndSendsNothing) {
    EXPECT_TRUE(form->accountBox()->isEditing()) << "input begins on the account box";
    struct Case {
        const char* account;
        const char* password;
        const char* confirmation;
        const char* mobile;
        const char* notice;
    };
    // The rows follow the order of the checks: empty account, password and confirmation, then
    // equality, length and the mobile number. Five characters are too short and six pass; "abc"
    // against "abd" breaks two rules and shows which is reported. The last number has ten digits,
    // one too few.
    const Case cases[] = {
        {"", "secret1", "secret1", "13800000000", "can_not_be_empty_account"},
        {"abc", "", "secret1", "13800000000", "can_not_be_empty_password"},
        {"abc", "secret1", "", "13800000000", "can_not_be_empty_password_again"},
        {"abc", "abcdef", "abcdeg", "13800000000", "password_not_equal2"},
        {"abc", "abcde", "abcde", "13800000000", "password_too_short"},
        {"abc", "abc", "abd", "13800000000", "password_not_equal2"},  // equality first
        {"abc", "abcdef", "abcdef", "", "mail_or_mobile"},
        {"abc", "abcdef", "abcdef", "1380000000", "mobile_invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        fill(c.account, c.password, c.confirmation, c.mobile);
        tap(kFormCommit);
        EXPECT_TRUE(lastNoticeIs(c.notice)) << (notices.empty() ? "" : notices.back());
        EXPECT_TRUE(inputOpen());
        EXPECT_EQ(form->mobileBox()->realText(), c.mobile) << "the texts stay";
    }
    // Return on another box only ends its input.
    const size_t shown = notices.size();
    // A Return that committed would add a notice or close the popup, so an unchanged count and an
    // open popup show that it did neither.
    type(form->confirmationBox(), "\n");
    EXPECT_EQ(notices.size(), shown);
    EXPECT_TRUE(inputOpen());

    // A valid bind closes the test as a marker. Requests travel in order on one connection, so
    // once this one has arrived, any sent by the rows above would have arrived before it, and a
    // count of one proves they sent nothing.
    bind();
    ASSERT_TRUE(waitForRequests("NET_SIC_bind_account", 1));
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_bind_account").size(), 1u)
        << "only the valid one went";
}

TEST_F(BindForm, AValidBindSendsTheDigestAndKeepsTheAccountPendingUnflushed) {
    bind();
    // No frame has run since the commit, so the popup must close at once and not wait for the
    // answer.
    EXPECT_FALSE(inputOpen()) << "closed with the keyboard";
    // The pending pair is readable from the defaults but absent from the file, so it would not
    // outlast the process if no answer came.
    EXPECT_EQ(defaults()->getStringForKey("BindAccountName"), "abc");
    EXPECT_EQ(defaults()->getStringForKey("BindAccountPW"), passwordDigest("secret1"));
    EXPECT_EQ(savedFile().find("BindAccount"), std::string::npos) << "not flushed";
    EXPECT_EQ(savedFile().find("secret1"), std::string::npos);
    ASSERT_TRUE(waitForRequests("NET_SIC_bind_account", 1));
    const Bytes request = world.server().requestsNamed("NET_SIC_bind_account")[0];
    // The fields tile the 144 bytes: player at 8, digest 12 to 48, account 48 to 80, a zero block
    // 80 to 112, and mobile 112 to 144.
    ASSERT_EQ(request.size(), 144u);
    NetReader r(request.data(), request.size());
    uint32_t player = 0;
    std::string digest, account, mobile;
    r.u32At(8, player);
    r.textAt(12, 36, digest);
    r.textAt(48, 32, account);
    r.textAt(112, 32, mobile);
    EXPECT_EQ(player, 7u);
    EXPECT_EQ(digest, passwordDigest("secret1"));
    EXPECT_EQ(account, "abc");
    EXPECT_EQ(mobile, "13800000000");
    // These are the last four bytes of the 36-byte digest field: the digest fills at most 32
    // bytes, 12 to 44, and the rest must be zero.
    EXPECT_EQ(Bytes(request.begin() + 44, request.begin() + 48), Bytes(4, 0));
    EXPECT_EQ(Bytes(request.begin() + 80, request.begin() + 112), Bytes(32, 0));
}

TEST_F(BindForm, TheAnswerSavesTheLoginAccountOnlyWhenTheBindSucceeds) {
    struct Case {
        uint32_t result;
        const char* notice;
        const char* loginAccount;
        int32_t gifts;
    };
    // The failure comes first because it must leave "old" in place; the success then overwrites
    // it.
    const Case cases[] = {{0, "bind_failed", "old", 0}, {1, "bind_success", "abc", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        LoopbackAccountAnswers answers;
        answers.bind = c.result;
        world.setAccountAnswers(answers);
        // The gift is measured against the count held before, so items already present do not
        // disturb it.
        const int32_t held = ItemManager::instance()->itemCount(20402);
        // The first row uses the form from SetUp. Committing closed that popup, so the second row
        // has to open another.
        if (!form) {
            input = openAccountForm(nullptr, AccountForm::Bind);
            ASSERT_NE(input, nullptr);
            form = dynamic_cast<BindAccountNode*>(input->content());
        }
        bind();
        // The closed form must not be touched again; the null also tells the next row to open its
        // own.
        form = nullptr;
        // Cleared after the commit and before any frame runs, so the first notice to appear is the
        // one for the answer.
        notices.clear();
        ASSERT_TRUE(frames->stepUntil([&] { return !notices.empty(); }));
        EXPECT_TRUE(lastNoticeIs(c.notice));
        EXPECT_EQ(ItemManager::instance()->itemCount(20402), held + c.gifts);
        EXPECT_EQ(defaults()->getStringForKey("AccountName"), c.loginAccount);
        // The saved name is matched between > and <, as the whole text of an element, so a longer
        // value that contains it would not pass.
        EXPECT_NE(savedFile().find(std::string(">") + c.loginAccount + "<"), std::string::npos)
            << "the login account is on disk";
        // Both outcomes empty the pending pair; a failed bind must not leave an account waiting to
        // be taken for the login.
        EXPECT_EQ(defaults()->getStringForKey("BindAccountName"), "") << "no longer pending";
        EXPECT_EQ(defaults()->getStringForKey("BindAccountPW"), "");
        if (c.gifts) ItemManager::instance()->removeItem(20402, c.gifts);
    }
    EXPECT_EQ(defaults()->getStringForKey("AccountPW"), passwordDigest("secret1"));
}

// The player has two names: the game account a bind gives and the name the player is shown
// by. Neither takes the other's place, and a password change names the account.
TEST_F(BindForm, TheBoundAccountAndTheShownNameStayApart) {
    PlayerState* state = PlayerState::instance();
    // Set before the bind, so a bind that wrote the account over the shown name would be noticed.
    state->setPlayerName("Before");
    fill("acct01", "secret1", "secret1", "");
    type(form->mobileBox(), "13800000000\n");
    ASSERT_TRUE(frames->stepUntil([&] { return !notices.empty(); }));
    ASSERT_TRUE(lastNoticeIs("bind_success"));
    EXPECT_EQ(state->record().name(), "Before") << "the shown name stays";
    EXPECT_EQ(state->record().accountName(), "acct01");

    state->setPlayerName("Shown");
    EXPECT_EQ(state->record().accountName(), "acct01") << "a rename leaves the account";
    InputLayer* passwordInput = openAccountForm(nullptr, AccountForm::ChangePassword);
    ASSERT_NE(passwordInput, nullptr);
    auto* change = dynamic_cast<ModifyPasswordNode*>(passwordInput->content());
    ASSERT_NE(change, nullptr);
    frames->step();
    // The old password has to be the one just bound, since the world checks the change against
    // that account.
    type(change->oldBox(), "secret1");
    type(change->newBox(), "secret2");
    type(change->confirmationBox(), "secret2");
    notices.clear();
    change->submit();
    ASSERT_TRUE(waitForRequests("NET_SIC_change_password", 1));
    const Bytes request = world.server().requestsNamed("NET_SIC_change_password").at(0);
    ASSERT_EQ(request.size(), 112u);
    // The whole 32-byte field is compared, so the 26 bytes after "acct01" must be zero as well.
    Bytes account(32, 0);
    std::copy_n(std::string("acct01").begin(), 6, account.begin());
    EXPECT_EQ(Bytes(request.begin() + 8, request.begin() + 40), account);
    ASSERT_TRUE(frames->stepUntil([&] { return !notices.empty(); }));
    EXPECT_TRUE(lastNoticeIs("change_password_success")) << "the server knows the account";
}

}  // namespace
