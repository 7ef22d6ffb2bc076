#include "game/data/ItemManager.h"

#include <gtest/gtest.h>

#include "game/data/HeroEvents.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/NetWriter.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/support/Traps.h"

namespace {

using Lines = std::vector<std::string>;

struct BagLine {
    uint32_t owner;
    uint32_t item;
    int32_t count;
};

Bytes itemList(int32_t count, const std::vector<BagLine>& entries) {
    NetWriter w("NET_SIS_send_item_info", static_cast<uint32_t>(12 + 12 * entries.size()));
    w.i32At(8, count);
    for (size_t i = 0; i < entries.size(); ++i) {
        w.u32At(12 + 12 * i, entries[i].owner);
        w.u32At(16 + 12 * i, entries[i].item);
        w.i32At(20 + 12 * i, entries[i].count);
    }
    return w.bytes();
}

Bytes takeOut(const char* name, int32_t count, const std::vector<uint32_t>& ids) {
    NetWriter w(name, static_cast<uint32_t>(12 + 4 * ids.size()));
    w.i32At(8, count);
    for (size_t i = 0; i < ids.size(); ++i) w.u32At(12 + 4 * i, ids[i]);
    return w.bytes();
}

class ItemManagerTest : public HeroVillage {};

TEST_F(ItemManagerTest, TheItemListReplacesTheBagWithoutEmptyEntriesKeepingTheFirstOfAnId) {
    items->addItem(5301, 4);
    deliver({itemList(5, {{9, 5001, 3}, {9, 5101, 0}, {9, 5001, 8}, {9, 9999, 2}, {9, 5201, -4}})});
    ASSERT_EQ(items->bag().size(), 2u);
    const BagEntry* held = items->findItem(5001);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->owner, 9u) << "the server's owner";
    EXPECT_EQ(held->count, 3) << "an id sent twice keeps its first entry";
    EXPECT_EQ(held->info, itemData->find(5001));
    ASSERT_NE(items->findItem(9999), nullptr) << "an item without a row can be held";
    EXPECT_EQ(items->findItem(9999)->info, nullptr);
    EXPECT_EQ(items->findItem(5101), nullptr) << "count 0";
    EXPECT_EQ(items->findItem(5201), nullptr) << "a negative count";
    EXPECT_EQ(items->itemCount(5301), 0) << "the old bag is gone";
}

TEST_F(ItemManagerTest, CountedListsThatDoNotHoldTheirCountAreDropped) {
    items->addItem(5001, 2);
    struct Case {
        int32_t count;
        size_t present;
    };
    const Case cases[] = {{-1, 0}, {3, 2}, {INT32_MAX, 1}};
    for (const Case& c : cases) {
        const std::vector<BagLine> lines(c.present, BagLine{7, 5101, 1});
        const std::vector<uint32_t> ids(c.present, 5101);
        deliver({itemList(c.count, lines), takeOut("NET_SIS_take_out_result", c.count, ids),
                 takeOut("NET_SIS_resource_take_out", c.count, ids)});
        EXPECT_EQ(items->bag().size(), 1u) << c.count;
        EXPECT_EQ(items->itemCount(5001), 2) << c.count;
    }
    EXPECT_TRUE(events.named("ItemsChanged").empty());
}

TEST_F(ItemManagerTest, TakeOutsAddOneOfEachIdInOrder) {
    deliver({takeOut("NET_SIS_take_out_result", 3, {7001, 7001, 7002}),
             takeOut("NET_SIS_resource_take_out", 1, {7002})});
    EXPECT_EQ(items->itemCount(7001), 2);
    EXPECT_EQ(items->itemCount(7002), 2);
    EXPECT_EQ(items->findItem(7001)->owner, 7u) << "items the client adds are the player's";
    EXPECT_EQ(events.named("ItemsChanged").size(), 2u);
}

TEST_F(ItemManagerTest, AddingCreatesTheEntryForThePlayerAndRemovingTheWholeCountErasesIt) {
    EXPECT_EQ(items->addItem(7001, 2), 2);
    const BagEntry* entry = items->findItem(7001);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->owner, 7u);
    EXPECT_EQ(entry->itemId, 7001u);
    EXPECT_EQ(entry->info, itemData->find(7001));
    EXPECT_EQ(items->addItem(7001, 3), 5);
    EXPECT_EQ(items->addItem(7001, 0), 5) << "nothing to add";
    EXPECT_EQ(items->addItem(7002, -1), 0);
    EXPECT_EQ(items->findItem(7002), nullptr) << "no entry of count below 1";
    EXPECT_EQ(items->addItem(7001, INT32_MAX), INT32_MAX) << "saturates";
    items->removeItem(7001, 1);
    EXPECT_EQ(items->itemCount(7001), INT32_MAX - 1);
    items->removeItem(7001, INT32_MAX - 1);
    EXPECT_EQ(items->findItem(7001), nullptr);
    EXPECT_EQ(items->itemCount(7001), 0);
}

TEST(ItemManagerRemove, RemovingAnItemThatIsNotHeldTraps) {
    EXPECT_TRAPS({
        ItemManager bag;
        bag.removeItem(5001, 1);
    });
}

}  // namespace
