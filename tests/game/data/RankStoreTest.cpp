/*
 * Checks that RankStore sends its contest rank request only when none is pending, and that its
 * state turns to pending only if the request really went out.
 */
#include "game/data/RankStore.h"

#include <gtest/gtest.h>

#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/VillageTest.h"

namespace {

using RankStoreTest = VillageTest;

TEST_F(RankStoreTest, TheContestRankIsAskedOnceUntilAnswered) {
    RankStore ranks;
    const size_t before = server.requests().size();
    ranks.requestContestRank();
    EXPECT_EQ(ranks.requestState(), RankStore::kPending);
    ranks.requestContestRank();
    ranks.setRequestState(RankStore::kAnswered);
    ranks.requestContestRank();
    const std::vector<Bytes> sent = requestsFrom(before, 2);
    ASSERT_EQ(sent.size(), 2u) << "nothing while pending";
    for (const Bytes& request : sent) {
        EXPECT_EQ(fields(request).first, messageId("NET_SIC_get_contest_rank"));
        EXPECT_EQ(request.size(), 8u);
    }

    // The last request left the state pending, which would swallow the next call before it reached
    // the closed session. Resetting it makes the failed send itself the thing tested.
    ranks.setRequestState(RankStore::kAnswered);
    SimpleNetSession::instance()->close();
    ranks.requestContestRank();
    EXPECT_EQ(ranks.requestState(), RankStore::kAnswered) << "a request that did not go out";
}

}  // namespace
