#include "game/foundation/AnswerWatch.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScheduler.h"
#include "game/foundation/SimpleNetSession.h"

namespace {

// A watch lives as long as its owner, which may be a store kept for the whole process: the
// directors it is armed under come and go, and it must never count on one that went nor make a
// new one. Without a game session the first frame ends an armed wait.
TEST(AnswerWatch, AWaitWhoseDirectorEndsIsDroppedAndTheWatchNeverMakesADirector) {
    SimpleNetSession::instance()->close();
    int ended = 0;
    std::optional<AnswerWatch> watch;
    watch.emplace("the test's wait", [&] { ++ended; });

    CCDirector::sharedDirector();
    watch->arm();
    ASSERT_TRUE(watch->armed());
    CCEngineShutdown();
    EXPECT_FALSE(watch->armed()) << "no frames are left to count";
    watch->disarm();
    EXPECT_FALSE(CCDirector::directorExists());
    EXPECT_EQ(ended, 0) << "the handler belongs to the frames, not to the director's end";

    // Armed again under the next director, it counts there.
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    watch->arm();
    scheduler->update(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(watch->armed());

    // Armed when that director ends too, the watch goes afterwards without a director.
    watch->arm();
    CCEngineShutdown();
    watch.reset();
    EXPECT_FALSE(CCDirector::directorExists());
    EXPECT_EQ(ended, 1);
}

}  // namespace
