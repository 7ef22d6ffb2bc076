/*
 * Checks how the keypad dispatcher keeps its delegates and passes the back and menu keys to them.
 * Each registration becomes a handler object of its own that retains its delegate, so reference
 * counts show who is still registered. The tests drain the autorelease pool before counting, since
 * pooled references would blur the result. A logging delegate records the order of calls and can
 * change the registrations from within a key.
 */
#include "engine/CCKeypadDispatcher.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCKeypadDelegate.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "tests/support/EngineTest.h"

namespace {

// Handles neither key itself; it exists to have its references counted.
class QuitHandler : public CCObject, public CCKeypadDelegate {};

// Logs "<name> back" or "<name> menu"; on its first back key it may run a step of its own.
class KeyLog : public CCObject, public CCKeypadDelegate {
public:
    KeyLog(const char* name, std::vector<std::string>* log) : m_name(name), m_log(log) {}
    void keyBackClicked() override {
        m_log->push_back(m_name + " back");
        // The step is moved out of the member before it runs, so it runs once, and it lives in a
        // temporary until the call ends. A step may therefore release this receiver without
        // destroying the function it is running in. For the same reason nothing here may touch a
        // member after the call.
        if (onBack) std::exchange(onBack, nullptr)();
    }
    void keyMenuClicked() override { m_log->push_back(m_name + " menu"); }
    std::function<void()> onBack;

private:
    std::string m_name;
    // Borrowed from the test and shared between receivers, so one list shows the order across
    // them. The vector must outlive the last key sent.
    std::vector<std::string>* m_log;
};

using KeypadDispatch = EngineTest;

TEST_F(KeypadDispatch, EachAddIsAHandlerAndEachRemoveTakesTheFirst) {
    CCKeypadDispatcher dispatcher;
    auto* quit = new QuitHandler();
    // Lives on the stack, so the reference it was created with is never released. Its handler must
    // be gone before the test ends, which the removal further down sees to.
    QuitHandler other;
    dispatcher.addDelegate(quit);
    dispatcher.addDelegate(&other);
    dispatcher.addDelegate(quit);
    dispatcher.addDelegate(nullptr);
    CCPoolManager::sharedPoolManager()->pop();  // only the array holds the handlers now
    EXPECT_EQ(dispatcher.getDelegates()->count(), 3u);
    // One reference comes from new and two from the handlers: 1 + 2 = 3.
    EXPECT_EQ(quit->retainCount(), 3u);  // each handler holds the delegate

    dispatcher.removeDelegate(quit);
    dispatcher.removeDelegate(nullptr);
    ASSERT_EQ(dispatcher.getDelegates()->count(), 2u);
    EXPECT_EQ(quit->retainCount(), 2u);
    // The handlers stood as quit, other, quit. Taking the first match leaves other in front and
    // the second quit behind it.
    auto* first = static_cast<CCKeypadHandler*>(dispatcher.getDelegates()->objectAtIndex(0));
    EXPECT_EQ(first->getDelegate(), &other);

    dispatcher.removeDelegate(&other);
    dispatcher.removeDelegate(&other);  // no longer registered: nothing
    EXPECT_EQ(dispatcher.getDelegates()->count(), 1u);
    quit->release();  // the last handler keeps it alive
    EXPECT_EQ(quit->retainCount(), 1u);
    // This drops the last reference, so quit must not be used after it.
    dispatcher.removeDelegate(quit);
    EXPECT_EQ(dispatcher.getDelegates()->count(), 0u);
}

TEST_F(KeypadDispatch, AKeyReachesEveryHandlerInRegistrationOrder) {
    std::vector<std::string> log;
    CCKeypadDispatcher dispatcher;
    auto* first = new KeyLog("first", &log);
    auto* second = new KeyLog("second", &log);
    dispatcher.addDelegate(first);
    dispatcher.addDelegate(second);
    // A second registration is not merged with the first: this delegate hears each key twice, once
    // at each of its places.
    dispatcher.addDelegate(first);
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    dispatcher.dispatchKeypadMSG(kTypeMenuClicked);
    EXPECT_EQ(log, (std::vector<std::string>{"first back", "second back", "first back",
                                             "first menu", "second menu", "first menu"}));
    first->release();
    second->release();
}

TEST_F(KeypadDispatch, RegistrationsChangedDuringAKeyTakeEffectForTheNext) {
    std::vector<std::string> log;
    CCKeypadDispatcher dispatcher;
    auto* closing = new KeyLog("closing", &log);
    auto* last = new KeyLog("last", &log);
    auto* opened = new KeyLog("opened", &log);
    // The first receiver goes away on the back key and opens another.
    closing->onBack = [&] {
        dispatcher.removeDelegate(closing);
        closing->release();
        dispatcher.addDelegate(opened);
    };
    dispatcher.addDelegate(closing);
    dispatcher.addDelegate(last);
    CCPoolManager::sharedPoolManager()->pop();  // only the handlers hold the receivers now

    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    // The removal does not make the walk skip last, and opened, added in the middle of it, does
    // not hear the key that opened it.
    EXPECT_EQ(log, (std::vector<std::string>{"closing back", "last back"}));
    log.clear();
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(log, (std::vector<std::string>{"last back", "opened back"}));
    last->release();
    opened->release();
}

}  // namespace
