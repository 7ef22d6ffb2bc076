/*
 * Drives the shared keyboard dispatcher through small receivers that write each attach, detach and
 * keyboard message into a log owned by the test. Registration lasts as long as the receiver
 * object, while attachment is a single slot that a receiver must win, and both sides can refuse
 * the change. Typed text goes to that slot alone, but show and hide news goes to all registered
 * receivers. The dispatcher outlives each test, so a receiver's own lifetime has to clear what it
 * left there.
 */
#include "engine/CCIMEDispatcher.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/TextReceiver.h"

namespace {

TEST(IMEDispatcher, AReceiverIsRegisteredForItsWholeLifeAndLetsTheKeyboardGoWhenItDies) {
    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    std::vector<std::string> log;
    auto field = std::make_unique<TextReceiver>("field", &log);
    EXPECT_TRUE(dispatcher->isRegistered(field.get()));
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_EQ(dispatcher->getAttachedDelegate(), field.get());
    const TextReceiver* gone = field.get();
    field.reset();
    EXPECT_FALSE(dispatcher->isRegistered(gone));
    EXPECT_EQ(dispatcher->getAttachedDelegate(), nullptr);
    dispatcher->dispatchInsertText("x", 1);  // reaches nobody
}

TEST(IMEDispatcher, TypedTextAndBackspacesReachOnlyTheAttachedReceiver) {
    std::vector<std::string> log;
    TextReceiver first("first", &log), second("second", &log);
    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    dispatcher->dispatchInsertText("lost", 4);
    // The earlier "lost" arrived with nobody attached and is not kept for whoever attaches next:
    // second starts out empty.
    ASSERT_TRUE(second.attachWithIME());
    dispatcher->dispatchInsertText("ab", 2);
    // Empty text and a null pointer add nothing, even with a length of 3, so the one backspace
    // turns "ab" into "a".
    dispatcher->dispatchInsertText("", 0);
    dispatcher->dispatchInsertText(nullptr, 3);
    dispatcher->dispatchDeleteBackward();
    EXPECT_EQ(second.text, "a");
    EXPECT_EQ(first.text, "");
}

TEST(IMEDispatcher, ASecondReceiverTakesTheKeyboardOnlyWhenBothAllowIt) {
    struct Case {
        bool firstLetsGo;
        bool secondTakes;
        bool attached;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        std::vector<std::string> log;
        TextReceiver first("first", &log), second("second", &log);
        ASSERT_TRUE(first.attachWithIME());
        first.allowDetach = c.firstLetsGo;
        second.allowAttach = c.secondTakes;
        log.clear();
        EXPECT_EQ(second.attachWithIME(), c.attached);
        // The old receiver is told before the new one. A refusal from either side leaves the log
        // empty and first attached, so no half-finished change can be seen.
        const std::vector<std::string> handOver = {"first detached", "second attached"};
        EXPECT_EQ(log, c.attached ? handOver : std::vector<std::string>{});
        EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(),
                  c.attached ? &second : &first);
        // Both permissions are given back before the receivers go out of scope, so neither is
        // destroyed while it still refuses.
        first.allowDetach = second.allowDetach = true;
    }
}

TEST(IMEDispatcher, AVetoingReceiverKeepsTheKeyboard) {
    std::vector<std::string> log;
    TextReceiver field("field", &log);
    field.allowAttach = false;
    EXPECT_FALSE(field.attachWithIME());
    field.allowAttach = true;
    ASSERT_TRUE(field.attachWithIME());
    field.allowDetach = false;
    EXPECT_FALSE(field.detachWithIME());
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), &field);
    field.allowDetach = true;
    EXPECT_TRUE(field.detachWithIME());
    EXPECT_FALSE(field.detachWithIME());  // no longer attached
    // The three refused or pointless calls above left no entry; only the successful attach and
    // detach did.
    EXPECT_EQ(log, (std::vector<std::string>{"field attached", "field detached"}));
}

TEST(IMEDispatcher, KeyboardNewsReachesEveryReceiverNewestFirstEvenWhenOneLeaves) {
    std::vector<std::string> log;
    TextReceiver oldest("oldest", &log);
    auto middle = std::make_unique<TextReceiver>("middle", &log);
    TextReceiver newest("newest", &log);
    ASSERT_TRUE(oldest.attachWithIME());
    // The newest receiver closes the middle one when it hears the keyboard show.
    newest.onWillShow = [&middle] { middle.reset(); };
    log.clear();
    CCIMEKeyboardNotificationInfo info;
    info.duration = 0.25f;
    // The middle receiver is destroyed while this call is still going through the receivers, so
    // the walk has to survive a removal just ahead of it and go on to the oldest.
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardDidHide(info);
    EXPECT_EQ(log, (std::vector<std::string>{"newest will show", "oldest will show",
                                             "newest did hide", "oldest did hide"}));
}

}  // namespace
