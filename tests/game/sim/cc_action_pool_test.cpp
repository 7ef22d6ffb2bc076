#include "game/sim/cc_action_pool.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/sim/cc_action_attack.h"
#include "game/sim/cc_action_move.h"
#include "game/sim/cc_map.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;

TEST(ActionPool, AFreedBlockIsHandedOutAgainForASizeOfItsClass) {
    cc_action_pool pool;
    void* first = pool.allocate(40);
    pool.deallocate(first, 40);
    EXPECT_EQ(first, pool.allocate(64));  // 40 and 64 bytes share the 64-byte class
    void* other = pool.allocate(64);      // the class's list is empty again
    EXPECT_NE(first, other);
    // Past the largest class, blocks come from the heap and go back to it.
    void* large = pool.allocate(10000);
    pool.deallocate(large, 10000);
    pool.deallocate(other, 64);
    pool.deallocate(first, 64);
}

TEST(ActionPool, ActionsAndTheirPointsReuseTheBlocksOfEarlierOnes) {
    sim_test_world world;
    const std::shared_ptr<cc_action_pool>& pool = world.map.action_pool();
    const std::vector<cc_point<int32_t>> points = {{100, 100}, {200, 100}, {300, 100}};
    const cc_action* first = make_chase_move(points, 7, {300, 100}, 30, pool).get();
    const auto again = make_chase_move(points, 7, {300, 100}, 30, pool);
    EXPECT_EQ(first, again.get());
    EXPECT_EQ((cc_point<int32_t>{300, 100}), again->path().back());
    EXPECT_EQ(3u, again->path().size());
}

TEST(ActionPool, APooledActionMayOutliveItsMap) {
    cc_action_ptr kept;
    {
        sim_test_world world;
        kept =
            make_attack(3, make_chase_move({{1, 2}}, 3, {1, 2}, 0, world.map.action_pool()), world.map.action_pool());
    }
    // The chain still reads its continuation; its blocks go back to a pool that lives on.
    ASSERT_NE(nullptr, kept->continuation());
    kept.reset();
}
