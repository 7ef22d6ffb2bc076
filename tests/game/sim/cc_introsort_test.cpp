#include "game/sim/cc_introsort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace cc_engine;

// An item sorted by its key alone; the tag shows where equal keys end up.
struct item {
    int32_t key;
    int32_t tag;
};

bool by_key(const item& a, const item& b) {
    return a.key < b.key;
}

std::vector<item> tagged(const std::vector<int32_t>& keys) {
    std::vector<item> items;
    for (size_t i = 0; i < keys.size(); ++i) items.push_back({keys[i], static_cast<int32_t>(i)});
    return items;
}

std::vector<int32_t> tags_of(const std::vector<item>& items) {
    std::vector<int32_t> tags;
    for (const item& i : items) tags.push_back(i.tag);
    return tags;
}

std::vector<int32_t> sorted_tags(const std::vector<int32_t>& keys) {
    std::vector<item> items = tagged(keys);
    introsort(items.data(), items.data() + items.size(), by_key);
    return tags_of(items);
}

}  // namespace

TEST(Introsort, SixteenOrFewerEqualItemsKeepTheirOrderSeventeenAreReversed) {
    // Up to 16 items only the insertion sort runs, and it never moves an item past an equal one.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
              sorted_tags(std::vector<int32_t>(16, 7)));
    // At 17 the partition swaps every pair from both ends inward around the middle item, which
    // stays: the whole list is reversed.
    EXPECT_EQ((std::vector<int32_t>{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}),
              sorted_tags(std::vector<int32_t>(17, 7)));
}

TEST(Introsort, TiesAroundThePivotFollowThePartition) {
    // 17 items: the pivot is the median of the keys 5 (first), 5 (middle) and 1 (last), a 5.
    // The partition swaps (0, 16), (1, 14), (2, 12), (4, 10), (5, 8) and cuts at 7; the first 16
    // are then insertion-sorted, and the last item, the 5 of tag 0, walks left behind the 5s.
    const std::vector<int32_t> keys = {5, 9, 5, 2, 9, 5, 3, 9, 5, 9, 2, 9, 5, 9, 3, 9, 1};
    EXPECT_EQ((std::vector<int32_t>{16, 3, 10, 14, 6, 12, 8, 5, 2, 0, 7, 9, 4, 11, 13, 1, 15}), sorted_tags(keys));
    // Below the threshold the same keys (first 16) sort stably.
    const std::vector<int32_t> fewer(keys.begin(), keys.end() - 1);
    EXPECT_EQ((std::vector<int32_t>{3, 10, 6, 14, 0, 2, 5, 8, 12, 1, 4, 7, 9, 11, 13, 15}), sorted_tags(fewer));
}

TEST(Introsort, TheHeapSortFallbackLeavesItsOwnOrderAmongEqualItems) {
    // With no depth budget a range above the threshold is heap-sorted whole. The order among
    // equal items is the simulation's choice, pinned here: a max-heap built from the last parent
    // down, then the top popped to the end, as the classic make-heap and sort-heap pair leave it.
    std::vector<item> items = tagged(std::vector<int32_t>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1});
    introsort_loop(items.data(), items.data() + items.size(), 0, by_key);
    EXPECT_EQ((std::vector<int32_t>{17, 4, 8, 10, 16, 3, 9, 1, 5, 11, 12, 15, 7, 13, 0, 2, 6, 14}), tags_of(items));
    final_insertion_sort(items.data(), items.data() + items.size(), by_key);
    EXPECT_EQ(17, items[0].tag);
}

TEST(Introsort, SortsEveryInputOfManySizes) {
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int32_t n : {0, 1, 2, 15, 16, 17, 33, 100, 1000}) {
        for (int32_t spread : {1, 3, 1000000}) {
            std::vector<item> items;
            for (int32_t i = 0; i < n; ++i)
                items.push_back({static_cast<int32_t>(next() % static_cast<uint32_t>(spread)), i});
            std::vector<item> reference = items;
            introsort(items.data(), items.data() + items.size(), by_key);
            EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), by_key)) << n << " " << spread;
            std::stable_sort(reference.begin(), reference.end(), by_key);
            std::vector<int32_t> keys, reference_keys;
            for (size_t i = 0; i < items.size(); ++i) {
                keys.push_back(items[i].key);
                reference_keys.push_back(reference[i].key);
            }
            EXPECT_EQ(reference_keys, keys) << n << " " << spread;
        }
    }
    // Already sorted and reversed inputs, and a heap sort of a whole range.
    std::vector<item> ascending = tagged({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    std::vector<item> descending(ascending.rbegin(), ascending.rend());
    introsort(descending.data(), descending.data() + descending.size(), by_key);
    heap_sort(ascending.data(), ascending.data() + ascending.size(), by_key);
    for (size_t i = 0; i < ascending.size(); ++i) {
        EXPECT_EQ(static_cast<int32_t>(i + 1), ascending[i].key);
        EXPECT_EQ(static_cast<int32_t>(i + 1), descending[i].key);
    }
}
