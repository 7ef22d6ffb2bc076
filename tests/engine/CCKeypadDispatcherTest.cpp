#include "engine/CCKeypadDispatcher.h"

#include <gtest/gtest.h>

#include "engine/CCKeypadDelegate.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "tests/support/EngineTest.h"

namespace {

class QuitHandler : public CCObject, public CCKeypadDelegate {};

using KeypadDispatch = EngineTest;

TEST_F(KeypadDispatch, EachAddIsAHandlerAndEachRemoveTakesTheFirst) {
    CCKeypadDispatcher dispatcher;
    auto* quit = new QuitHandler();
    QuitHandler other;
    dispatcher.addDelegate(quit);
    dispatcher.addDelegate(&other);
    dispatcher.addDelegate(quit);
    dispatcher.addDelegate(nullptr);
    CCPoolManager::sharedPoolManager()->pop();  // only the array holds the handlers now
    EXPECT_EQ(dispatcher.getDelegates()->count(), 3u);
    EXPECT_EQ(quit->retainCount(), 3u);  // each handler holds the delegate

    dispatcher.removeDelegate(quit);
    dispatcher.removeDelegate(nullptr);
    ASSERT_EQ(dispatcher.getDelegates()->count(), 2u);
    EXPECT_EQ(quit->retainCount(), 2u);
    auto* first = static_cast<CCKeypadHandler*>(dispatcher.getDelegates()->objectAtIndex(0));
    EXPECT_EQ(first->getDelegate(), &other);

    dispatcher.removeDelegate(&other);
    dispatcher.removeDelegate(&other);  // no longer registered: nothing
    EXPECT_EQ(dispatcher.getDelegates()->count(), 1u);
    quit->release();  // the last handler keeps it alive
    EXPECT_EQ(quit->retainCount(), 1u);
    dispatcher.removeDelegate(quit);
    EXPECT_EQ(dispatcher.getDelegates()->count(), 0u);
}

}  // namespace
