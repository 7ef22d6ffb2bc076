/*
 * Drives the change-password form through taps and typed text against a loopback game server, and
 * checks the notice shown, the bytes sent and the digest left in the user defaults. The fixture
 * keeps an account on the device and opens the form; a test then fills the three boxes, taps
 * commit and steps frames until PlayerState has no change pending. That pending mark and the kept
 * digest live outside the form, so an answer can still be followed after the form has closed.
 */
#include "game/account/ModifyPasswordNode.h"

#include <gtest/gtest.h>

#include "engine/core/CCUserDefault.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/AccountScreenTest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// The change-password form in its text-input popup for the account "hero", the device keeping
// the account with the digest of "oldpass".
class PasswordForm : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        // The name has to be in the record before a commit: the request carries it, as the "hero"
        // read back at offset 8 shows.
        PlayerState::instance()->record().setAccountName("hero");
        defaults()->setBoolForKey("AccountSaved", true);
        defaults()->setStringForKey("AccountPW", passwordDigest("oldpass"));
        defaults()->flush();
        open();
    }
    void TearDown() override {
        // The defaults are one shared object, so a kept account left here could reach a later
        // test.
        defaults()->setBoolForKey("AccountSaved", false);
        defaults()->setStringForKey("AccountPW", "");
        defaults()->flush();
        AccountScreenTest::TearDown();
    }
    void open() {
        input = openAccountForm(nullptr, AccountForm::ChangePassword);
        ASSERT_NE(input, nullptr);
        form = dynamic_cast<ModifyPasswordNode*>(input->content());
        ASSERT_NE(form, nullptr);
        frames->step();
    }
    // Each box is emptied first, because typing adds to what the box holds; an empty argument
    // therefore leaves its box empty, and a second call replaces the first one's texts.
    void fill(const std::string& old, const std::string& fresh, const std::string& again) {
        const std::pair<CursorTextBox*, std::string> boxes[] = {
            {form->oldBox(), old}, {form->newBox(), fresh}, {form->confirmationBox(), again}};
        for (const auto& [box, text] : boxes) {
            box->setText("");
            type(box, text);
        }
    }
    // Also holds when nothing was sent at all, so a test pairs it with a look at the requests, the
    // notice or the pending mark before the wait.
    bool answered() {
        return frames->stepUntil([] { return !PlayerState::instance()->passwordChangePending(); });
    }
    static bool inputOpen() { return findPopup("InputLayer", nullptr) != nullptr; }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }

    // Both belong to the popup that open() made last; once that popup has closed they are not used
    // again until open() has set them anew.
    InputLayer* input = nullptr;
    ModifyPasswordNode* form = nullptr;
};

TEST_F(PasswordForm, InvalidInputShowsItsNoticeAndSendsNothing) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* notice;
    };
    // The order of the checks shows here: two empty new boxes are equal and too short, yet the
    // notice is the one for an empty password. An empty confirmation counts as a mismatch, and
    // five characters are too few.
    const Case cases[] = {
        {"", "secret1", "secret1", "can_not_be_empty_old_password"},
        {"oldpass", "", "", "can_not_be_empty_new_password"},
        {"oldpass", "secret1", "", "password_not_equal"},
        {"oldpass", "secret1", "secret2", "password_not_equal"},
        {"oldpass", "abcde", "abcde", "password_too_short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        fill(c.old, c.fresh, c.again);
        tap(kFormCommit);
        EXPECT_TRUE(lastNoticeIs(c.notice)) << (notices.empty() ? "" : notices.back());
        EXPECT_FALSE(form->inFlight());
    }
    // Return on the old and new boxes only ends their input; on the confirmation it submits.
    fill("old", "secret1", "secret1");
    // The count is compared, not the last text, since a repeated notice with the same text would
    // otherwise go unseen.
    const size_t shown = notices.size();
    type(form->oldBox(), "\n");
    type(form->newBox(), "\n");
    EXPECT_EQ(notices.size(), shown);
    EXPECT_FALSE(form->inFlight());
    type(form->confirmationBox(), "\n");
    EXPECT_TRUE(form->inFlight());
    ASSERT_TRUE(waitForRequests("NET_SIC_change_password", 1));
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_change_password").size(), 1u)
        << "only the valid one went";
}

TEST_F(PasswordForm, TwoQuickCommitsSendOneRequestWithBothDigests) {
    fill("old", "secret1", "secret1");
    tap(kFormCommit);
    // The first tap has left the change in flight, so this one must add no request.
    tap(kFormCommit);
    ASSERT_TRUE(answered());
    const std::vector<Bytes> sent = world.server().requestsNamed("NET_SIC_change_password");
    ASSERT_EQ(sent.size(), 1u);
    // 8 bytes of head, 32 of name and two digest fields of 36 make 112. A digest is 32 hex digits,
    // so each field ends in four zero bytes: 72 to 75 and 108 to 111.
    ASSERT_EQ(sent[0].size(), 112u);
    NetReader r(sent[0].data(), sent[0].size());
    std::string account, oldDigest, newDigest;
    r.textAt(8, 32, account);
    r.textAt(40, 36, oldDigest);
    r.textAt(76, 36, newDigest);
    EXPECT_EQ(account, "hero");
    EXPECT_EQ(oldDigest, passwordDigest("old")) << "the old password has no length check";
    EXPECT_EQ(newDigest, passwordDigest("secret1"));
    EXPECT_EQ(Bytes(sent[0].begin() + 72, sent[0].begin() + 76), Bytes(4, 0));
    EXPECT_EQ(Bytes(sent[0].begin() + 108, sent[0].end()), Bytes(4, 0));
}

TEST_F(PasswordForm, SuccessStoresTheNewDigestOnlyWhenTheAccountIsKept) {
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        defaults()->setBoolForKey("AccountSaved", saved);
        // Put back on each pass, because the first pass replaces it with the digest of "secret1".
        defaults()->setStringForKey("AccountPW", passwordDigest("oldpass"));
        // A success closes the popup, so the second pass needs a new form.
        if (!inputOpen()) open();
        fill("oldpass", "secret1", "secret1");
        tap(kFormCommit);
        ASSERT_TRUE(answered());
        EXPECT_TRUE(lastNoticeIs("change_password_success"));
        EXPECT_FALSE(inputOpen()) << "closed with the keyboard";
        EXPECT_EQ(defaults()->getStringForKey("AccountPW"),
                  passwordDigest(saved ? "secret1" : "oldpass"));
    }
}

TEST_F(PasswordForm, ARefusalKeepsTheFormForASecondTry) {
    LoopbackAccountAnswers answers;
    // Makes the server answer the change with a refusal; it must be set before the commit.
    answers.password = 0;
    world.setAccountAnswers(answers);
    fill("wrong1", "secret1", "secret1");
    tap(kFormCommit);
    ASSERT_TRUE(answered());
    EXPECT_TRUE(lastNoticeIs("change_password_failed"));
    EXPECT_TRUE(inputOpen());
    EXPECT_FALSE(form->inFlight());
    EXPECT_EQ(defaults()->getStringForKey("AccountPW"), passwordDigest("oldpass"));
    form->oldBox()->setText("");
    type(form->oldBox(), "oldpass");
    tap(kFormCommit);
    // Two counts the refused request as well, so the form did send again.
    ASSERT_TRUE(waitForRequests("NET_SIC_change_password", 2));
}

// A change the server leaves unanswered fails at the time-out: the kept password stays and the
// form sends the next try.
TEST_F(PasswordForm, AChangeLeftUnansweredFailsAtTheTimeOut) {
    LoopbackGameServer silent;
    // The session from the fixture has to end first, so that the commit goes to the server that
    // gives no answer.
    SimpleNetSession::instance()->close();
    ASSERT_NO_FATAL_FAILURE(connectGameSession(silent.port()));
    fill("oldpass", "secret1", "secret1");
    tap(kFormCommit);
    ASSERT_TRUE(form->inFlight());
    frames->stepBy(AnswerWatch::kTimeoutSeconds);
    EXPECT_FALSE(form->inFlight());
    EXPECT_TRUE(lastNoticeIs("change_password_failed"));
    EXPECT_TRUE(inputOpen());
    EXPECT_EQ(defaults()->getStringForKey("AccountPW"), passwordDigest("oldpass"));
    tap(kFormCommit);
    EXPECT_TRUE(
        waitUntil([&] { return silent.requestsNamed("NET_SIC_change_password").size() == 2; }));
}

// The answer that arrives after the player closed the form still updates the kept password:
// the next automatic login must prove the new one.
TEST_F(PasswordForm, TheAnswerOutlivesTheForm) {
    fill("oldpass", "secret1", "secret1");
    form->submit();  // no frame runs before the close, so no answer can close the form first
    // Without this check answered() would hold at once for a change that was never sent, and the
    // test would prove nothing about a late answer.
    ASSERT_TRUE(PlayerState::instance()->passwordChangePending());
    input->close();
    ASSERT_TRUE(answered());
    EXPECT_EQ(defaults()->getStringForKey("AccountPW"), passwordDigest("secret1"));
}

// A commit whose request could not go (the connection is down) leaves nothing in flight: the
// next commit sends, and no answer can act on a change that never left.
TEST_F(PasswordForm, ACommitThatCouldNotBeSentIsNotInFlight) {
    SimpleNetSession::instance()->close();
    fill("oldpass", "secret1", "secret1");
    tap(kFormCommit);
    EXPECT_FALSE(form->inFlight());
    // Checked beside the form's own mark, since the two are kept apart: a change left pending here
    // could be matched with a later answer.
    EXPECT_FALSE(PlayerState::instance()->passwordChangePending());
}

}  // namespace
