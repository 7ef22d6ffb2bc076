#include "game/foundation/SizeClassPool.h"

#include <gtest/gtest.h>

#include "game/foundation/SizeClassLists.h"
#include "game/foundation/SpinSizeClassPool.h"

namespace {

TEST(SizeClassLists, RequestsTakeTheSmallestPowerOfTwoClassThatHoldsThem) {
    struct Case {
        size_t request;
        int index;
        size_t bytes;
    };
    const Case cases[] = {
        {0, 0, 32},
        {32, 0, 32},
        {33, 1, 64},
        {4096, 7, 4096},
        {4097, 8, 8192},
        {1048576, 15, 1048576},
        {1048577, SizeClassLists::kOversize, 1048577},  // exactly the request
    };
    for (const Case& c : cases) {
        const SizeClassLists::SizeClass got = SizeClassLists::classOf(c.request);
        EXPECT_EQ(got.index, c.index) << c.request;
        EXPECT_EQ(got.bytes, c.bytes) << c.request;
    }
}

// The same rules hold for both pools; the spin-locked one only adds its lock.
template <class Pool>
class SizeClassPools : public ::testing::Test {
protected:
    // A block of n bytes taken from its free list `times` times.
    void* reused(Pool& pool, size_t n, int times) {
        void* block = pool.allocate(n);
        for (int i = 0; i < times; ++i) {
            pool.release(block);
            block = pool.allocate(n);
        }
        return block;
    }
};
using PoolTypes = ::testing::Types<SizeClassPool, SpinSizeClassPool>;
TYPED_TEST_SUITE(SizeClassPools, PoolTypes);

TYPED_TEST(SizeClassPools, TheLastReleasedBlockOfAClassIsTheFirstReused) {
    TypeParam pool(0x4000);
    void* older = pool.allocate(100);
    void* newer = pool.allocate(120);
    EXPECT_EQ(SizeClassLists::capacityOf(older), 128u);
    EXPECT_EQ(SizeClassLists::reuseOf(older), 0u);
    pool.release(older);
    pool.release(newer);
    EXPECT_EQ(pool.cached(), 256u);

    void* again = pool.allocate(65);  // the same 128-byte class
    EXPECT_EQ(again, newer);
    EXPECT_EQ(SizeClassLists::reuseOf(again), 1u);
    EXPECT_EQ(pool.allocate(128), older);
    EXPECT_EQ(pool.cached(), 0u);
    pool.release(again);
    pool.release(older);
}

TYPED_TEST(SizeClassPools, OversizeBlocksAreExactAndNeverCached) {
    TypeParam pool(0x400000);
    void* block = pool.allocate(1048577);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(SizeClassLists::capacityOf(block), 1048577u);
    pool.release(block);
    EXPECT_EQ(pool.cached(), 0u);
}

TYPED_TEST(SizeClassPools, AFreshBlockOverTheBudgetGoesStraightBackToTheSystem) {
    TypeParam pool(512);
    void* kept = pool.allocate(512);
    void* fresh = pool.allocate(256);
    pool.release(kept);
    pool.release(fresh);  // 512 + 256 > 512, and a fresh block never trims
    EXPECT_EQ(pool.cached(), 512u);
    void* again = pool.allocate(256);
    EXPECT_EQ(SizeClassLists::reuseOf(again), 0u);
    pool.release(again);
}

// A reused block over the budget first frees blocks reused less often than itself, largest
// class first, until twice its size went back to the system; it is then cached if it fits.
TYPED_TEST(SizeClassPools, AReusedBlockOverTheBudgetTrimsLessReusedBlocksLargestClassFirst) {
    TypeParam pool(1024);
    void* big = this->reused(pool, 512, 0);
    void* small = this->reused(pool, 256, 0);
    void* veteran = this->reused(pool, 64, 3);
    void* incoming = this->reused(pool, 512, 1);
    for (void* block : {veteran, small, big}) pool.release(block);
    ASSERT_EQ(pool.cached(), 64u + 256 + 512);

    pool.release(incoming);  // over by 320: frees the 512, then the 256, sparing the veteran
    EXPECT_EQ(pool.cached(), 64u + 512);
    void* taken[3] = {pool.allocate(512), pool.allocate(64), pool.allocate(256)};
    EXPECT_EQ(taken[0], incoming);
    EXPECT_EQ(taken[1], veteran);
    EXPECT_EQ(SizeClassLists::reuseOf(taken[1]), 4u);
    EXPECT_EQ(SizeClassLists::reuseOf(taken[2]), 0u) << "the 256 went to the system";
    for (void* block : taken) pool.release(block);
}

TYPED_TEST(SizeClassPools, TrimStopsOnceItFreedTwiceTheIncomingSize) {
    TypeParam pool(512);
    void* a = this->reused(pool, 64, 0);
    void* b = this->reused(pool, 64, 0);
    void* c = this->reused(pool, 64, 0);
    void* d = this->reused(pool, 64, 0);
    void* veteran = this->reused(pool, 256, 5);
    void* incoming = this->reused(pool, 64, 1);
    for (void* block : {a, b, c, d, veteran}) pool.release(block);
    ASSERT_EQ(pool.cached(), 512u);

    pool.release(incoming);  // frees a and b, the least recently freed, and stops at 128 bytes
    EXPECT_EQ(pool.cached(), 256u + 3 * 64);
    void* taken[4] = {pool.allocate(64), pool.allocate(64), pool.allocate(64), pool.allocate(64)};
    EXPECT_EQ(taken[0], incoming);
    EXPECT_EQ(taken[1], d);
    EXPECT_EQ(taken[2], c);
    EXPECT_EQ(SizeClassLists::reuseOf(taken[3]), 0u) << "a and b went to the system";
    for (void* block : taken) pool.release(block);
}

TEST(SpinSizeClassPool, CountsWhatComesFromTheSystemAndEveryTrim) {
    SpinSizeClassPool pool(64);
    void* a = pool.allocate(64);
    pool.release(a);
    void* reusedA = pool.allocate(64);
    void* b = pool.allocate(64);
    EXPECT_EQ(pool.freshAllocations(), 2);
    pool.release(b);
    pool.release(reusedA);  // over budget and reused: trims b
    EXPECT_EQ(pool.trims(), 1);
    EXPECT_EQ(pool.cached(), 64u);
}

}  // namespace
