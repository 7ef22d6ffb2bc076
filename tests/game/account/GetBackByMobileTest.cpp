/*
 * Runs password recovery by mobile number against a loopback game server, from typing to the
 * notice that tells the outcome. The fixture opens the layer and finds the form inside its scroll
 * view; tests fill in the form, submit it and step frames until a request or a notice arrives.
 * Sending closes the screen at once, so the answer or the time-out reaches the player as a notice
 * alone. The layer is held by a reference of the fixture's own, which keeps it readable after it
 * has closed.
 */
#include "game/account/GetBackByMobileLayer.h"

#include <gtest/gtest.h>

#include "engine/CCIMEDelegate.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/extension/CCScrollView.h"
#include "game/account/GetBackByMobile.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CursorTextBox.h"
#include "tests/game/account/AccountScreenTest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// The recovery screen opened as the switch form opens it; the layer is held so that its
// closing can be seen.
class Recovery : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        open();
    }
    void TearDown() override {
        if (layer) layer->release();
        AccountScreenTest::TearDown();
    }
    // Gives up the layer of an earlier call before taking the new one, so one reference is held at
    // a time. The form is not retained: it is the scroll view's container, and its pointer is
    // replaced together with the layer's.
    void open() {
        if (layer) layer->release();
        layer = GetBackByMobileLayer::open();
        ASSERT_NE(layer, nullptr);
        layer->retain();
        form = dynamic_cast<GetBackByMobile*>(layer->scrollView()->getContainer());
        ASSERT_NE(form, nullptr);
        frames->step();
    }
    // Empties each box before typing, because typed text adds to what an earlier case left there.
    void fill(const std::string& account, const std::string& mobile) {
        form->accountBox()->setText("");
        type(form->accountBox(), account);
        form->mobileBox()->setText("");
        type(form->mobileBox(), mobile);
    }
    // A closed layer has no parent. Asking it is possible after closing because the fixture still
    // holds its reference.
    bool screenOpen() const { return layer->getParent() != nullptr; }
    static void keyboard(bool show, const CCRect& band) {
        CCIMEKeyboardNotificationInfo info;
        info.end = band;
        if (show)
            CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
        else
            CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    }

    GetBackByMobileLayer* layer = nullptr;  // retained
    GetBackByMobile* form = nullptr;
};

TEST_F(Recovery, InvalidInputShowsItsNoticeAndTheScreenStays) {
    EXPECT_TRUE(form->accountBox()->isEditing()) << "input begins on the account box";
    struct Case {
        const char* account;
        const char* mobile;
        const char* notice;
    };
    // The account is checked before the number: an empty account gives the same notice with a
    // good, an empty or a bad number. The refused 23800000000 has eleven digits like the accepted
    // 13800000000, so the length alone does not decide.
    const Case cases[] = {
        {"", "13800000000", "can_not_be_empty_account"}, {"", "", "can_not_be_empty_account"},
        {"", "23800000000", "can_not_be_empty_account"}, {"abc", "", "mobile_phone_number_empty"},
        {"abc", "23800000000", "mobile_invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        fill(c.account, c.mobile);
        form->submit();
        EXPECT_TRUE(lastNoticeIs(c.notice));
        EXPECT_TRUE(screenOpen());
    }
    // One valid submission follows the five refused ones. A total of exactly one request shows
    // that none of the refused inputs was sent.
    fill("abc", "13800000000");
    form->submit();
    ASSERT_TRUE(waitForRequests("NET_SIC_find_password_phone", 1));
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_find_password_phone").size(), 1u);
}

TEST_F(Recovery, ASentRequestClosesTheScreenAtOnceAndTheAnswerFollows) {
    struct Case {
        uint32_t result;
        const char* notice;
    };
    const Case cases[] = {{1, "check_your_phone"}, {0, "phone_error"}};
    // The server's log keeps the requests of earlier cases, so the expected count goes up by one
    // in each round.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        LoopbackAccountAnswers answers;
        answers.recovery = c.result;
        // The answer must be in place before the request leaves, since the server replies with
        // whatever is set by then.
        world.setAccountAnswers(answers);
        // The first case uses the screen opened by SetUp(); the second needs a new one, because
        // sending closed the first.
        if (!screenOpen()) open();
        fill("abc", "13800000000");
        notices.clear();
        type(form->mobileBox(), "\n");  // Return sends
        EXPECT_FALSE(screenOpen());
        ASSERT_TRUE(frames->stepUntil([&] { return !notices.empty(); }));
        EXPECT_TRUE(lastNoticeIs(c.notice));
        const auto requests = world.server().requestsNamed("NET_SIC_find_password_phone");
        ASSERT_EQ(requests.size(), ++sent);
        // The length is 8 bytes ahead of the texts plus two fields of 32: the account fills bytes
        // 8 to 39 and the mobile number bytes 40 to 71.
        ASSERT_EQ(requests.back().size(), 72u);
        std::string account, mobile;
        NetReader r(requests.back().data(), requests.back().size());
        r.textAt(8, 32, account);
        r.textAt(40, 32, mobile);
        EXPECT_EQ(account, "abc");
        EXPECT_EQ(mobile, "13800000000");
    }
}

// A recovery the server leaves unanswered is told as a number that does not match, at the
// time-out and not before.
TEST_F(Recovery, ARecoveryLeftUnansweredIsToldAtTheTimeOut) {
    // This server is given no account answers. The running session is closed first, so the request
    // goes to this server and not to the fixture's.
    LoopbackGameServer silent;
    SimpleNetSession::instance()->close();
    ASSERT_NO_FATAL_FAILURE(connectGameSession(silent.port()));
    fill("abc", "13800000000");
    notices.clear();
    form->submit();
    EXPECT_FALSE(screenOpen());
    // The request must have arrived before time is moved on, so that the later notice stands for a
    // missing answer and not for a request that was never sent.
    ASSERT_TRUE(
        waitUntil([&] { return silent.requestsNamed("NET_SIC_find_password_phone").size() == 1; }));
    // Stops one second short of the time-out, where nothing may be told yet. The following 1.1
    // seconds pass it by a tenth.
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_TRUE(notices.empty());
    frames->stepBy(1.1f);
    EXPECT_TRUE(lastNoticeIs("phone_error"));
}

TEST_F(Recovery, TheScrollViewRestsOnTheKeyboardAndComesBackExactly) {
    CCScrollView* view = layer->scrollView();
    // The band over the lower half: the 96 x 50 view at y 4 shrinks to the 32 points above it,
    // rests on it and shows the top of the 80-point form.
    keyboard(true, CCRect(0, 0, 96, 32));
    EXPECT_FLOAT_EQ(view->getViewSize().height, 32);
    EXPECT_FLOAT_EQ(view->getViewSize().width, 96);
    EXPECT_FLOAT_EQ(view->getPositionY(), 32);
    // An offset of 32 - 80 = -48 lines up the form's top edge with the top of the shortened view.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 32 - 80);
    keyboard(false, CCRect(0, 0, 96, 32));
    EXPECT_FLOAT_EQ(view->getViewSize().height, 50);
    EXPECT_FLOAT_EQ(view->getPositionY(), 4);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    // A band beside the view moves nothing.
    keyboard(true, CCRect(100, 0, 50, 32));
    EXPECT_FLOAT_EQ(view->getViewSize().height, 50);
    EXPECT_FLOAT_EQ(view->getPositionY(), 4);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

// Closes by a touch on the button itself, so the layout's wiring is tested along with the handler.
TEST_F(Recovery, TheCloseButtonEndsTheRecoveryWithoutSending) {
    touches->tap(0, CCPoint(70, 14));
    frames->step();
    EXPECT_FALSE(screenOpen());
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_find_password_phone").empty());
}

}  // namespace
