#include "game/foundation/BlockList.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Clearing gives every data block and then its node back to the list's own pool, which keeps
// what fits its 16 KB budget; a list destroyed while it holds blocks leaves nothing behind
// (the leak checker sees every case's second filling go with its list).
TEST(BlockList, ClearingGivesEveryBlockBackToItsPoolWithinTheBudget) {
    struct Case {
        const char* what;
        std::vector<uint32_t> lengths;
        uint32_t cachedAfterClear;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"an empty block still takes a node and the smallest class", {0}, 32 + 32},
        {"nodes and data by their classes", {10, 100, 1000}, 3 * 32 + 32 + 128 + 1024},
        {"a class above the budget goes back to the system", {20000}, 32},
        {"the second 8 KB block no longer fits", {8000, 8000}, 8192 + 32 + 32},
        {"a block above the largest class is never kept", {1048577}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockList list;
        for (uint32_t length : c.lengths) {
            const std::vector<uint8_t> bytes(length, 0x5A);
            ASSERT_TRUE(list.push(bytes.data(), length));
        }
        EXPECT_EQ(list.count(), static_cast<int>(c.lengths.size()));
        EXPECT_EQ(list.cachedBytes(), 0u) << "nothing released before the clear";
        list.clear();
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(list.cachedBytes(), c.cachedAfterClear);
        for (uint32_t length : c.lengths) {
            const std::vector<uint8_t> bytes(length, 0xA5);
            ASSERT_TRUE(list.push(bytes.data(), length));
        }
        EXPECT_EQ(list.cachedBytes(), 0u) << "the next pushes reuse every kept block";
    }
}

}  // namespace
