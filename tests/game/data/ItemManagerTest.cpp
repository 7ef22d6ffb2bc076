/*
 * Checks the player's bag by feeding it raw server messages and direct calls. The small builders
 * lay out message bytes, deliver hands them to the client, and the tests then read the bag, the
 * player record and the recorded events. Entries point into the item table, so the bag depends on
 * that table being loaded and on its rows being looked up again after a reload. The later tests
 * cover bought packs, which also touch the shared platform, and the button lock and compose popup,
 * which are decided by item rows.
 */
#include "game/data/ItemManager.h"

#include <gtest/gtest.h>

#include "game/data/HeroEvents.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/support/Traps.h"

namespace {

using Lines = std::vector<std::string>;

// One list entry in wire order: three 4-byte fields, 12 bytes together.
struct BagLine {
    uint32_t owner;
    uint32_t item;
    int32_t count;
};

// The count is passed apart from the entries so that a test can announce more or fewer than it
// sends. It sits at offset 8 and the entries follow from 12, so the second one starts at 24 and a
// list of five takes 72 bytes.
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

// Both take-out messages share this layout, and the name picks which one is built. The count is
// again independent of the ids, which take 4 bytes each from offset 12.
Bytes takeOut(const char* name, int32_t count, const std::vector<uint32_t>& ids) {
    NetWriter w(name, static_cast<uint32_t>(12 + 4 * ids.size()));
    w.i32At(8, count);
    for (size_t i = 0; i < ids.size(); ++i) w.u32At(12 + 4 * i, ids[i]);
    return w.bytes();
}

class ItemManagerTest : public HeroVillage {};

TEST_F(ItemManagerTest, TheItemListReplacesTheBagWithoutEmptyEntriesKeepingTheFirstOfAnId) {
    // Held beforehand so that its absence at the end shows the list replacing the bag and not
    // adding to it.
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

// A reloaded item table (a language switch reads every table again) leaves no entry on a row
// of the old one.
TEST_F(ItemManagerTest, AfterTheTableIsReloadedEveryEntryHoldsItsNewRow) {
    deliver({itemList(2, {{9, 5001, 3}, {9, 9999, 2}})});
    // An entry keeps a pointer to its table row, and clearing the table does away with that row.
    // refreshRows therefore has to run after the load and before info is read; item 9999 has no
    // row before or after and keeps its null.
    itemData->clear();
    itemData->load();
    items->refreshRows();
    EXPECT_EQ(items->findItem(5001)->info, itemData->find(5001));
    EXPECT_EQ(items->findItem(9999)->info, nullptr);
}

TEST_F(ItemManagerTest, CountedListsThatDoNotHoldTheirCountAreDropped) {
    items->addItem(5001, 2);
    struct Case {
        int32_t count;
        size_t present;
    };
    // A negative count, a count one above what is sent, and one whose byte size does not fit in 32
    // bits: 4 * INT32_MAX is already past that, so a size check done in 32 bits would wrap.
    const Case cases[] = {{-1, 0}, {3, 2}, {INT32_MAX, 1}};
    for (const Case& c : cases) {
        const std::vector<BagLine> lines(c.present, BagLine{7, 5101, 1});
        const std::vector<uint32_t> ids(c.present, 5101);
        // The messages are dropped whole. With count 3 and two entries present, not even those two
        // reach the bag, which keeps only the 5001 added above.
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
    // One event for each message, not for each id: four ids arrived in two messages.
    EXPECT_EQ(events.named("ItemsChanged").size(), 2u);
}

// An id the item table does not know is no item: a take-out naming many such ids leaves the bag
// as it was, and the known ids among them still arrive.
TEST_F(ItemManagerTest, TakeOutsDropIdsTheItemTableDoesNotKnow) {
    // The same id is kept when the item list names it, so the missing row is made sure of here:
    // take-outs are stricter than the list.
    ASSERT_EQ(itemData->find(9999), nullptr);
    std::vector<uint32_t> ids;
    for (uint32_t id = 100000; id < 120000; ++id) ids.push_back(id);
    ids.push_back(7001);
    ids.push_back(9999);
    deliver({takeOut("NET_SIS_take_out_result", static_cast<int32_t>(ids.size()), ids),
             takeOut("NET_SIS_resource_take_out", 2, {0xFFFFFFFFu, 7002})});
    EXPECT_EQ(items->bag().size(), 2u);
    EXPECT_EQ(items->itemCount(7001), 1);
    EXPECT_EQ(items->itemCount(7002), 1);
    EXPECT_EQ(items->findItem(9999), nullptr);
    EXPECT_EQ(events.named("ItemsChanged").size(), 2u);
}

TEST_F(ItemManagerTest, AddingCreatesTheEntryForThePlayerAndRemovingTheWholeCountErasesIt) {
    EXPECT_EQ(items->addItem(7001, 2), 2);
    const BagEntry* entry = items->findItem(7001);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->owner, 7u);
    EXPECT_EQ(entry->itemId, 7001u);
    EXPECT_EQ(entry->info, itemData->find(7001));
    // addItem returns the count held after the call, so 2 and 3 more give 5. An amount of 0
    // changes nothing and returns the same 5.
    EXPECT_EQ(items->addItem(7001, 3), 5);
    EXPECT_EQ(items->addItem(7001, 0), 5) << "nothing to add";
    EXPECT_EQ(items->addItem(7002, -1), 0);
    EXPECT_EQ(items->findItem(7002), nullptr) << "no entry of count below 1";
    EXPECT_EQ(items->addItem(7001, INT32_MAX), INT32_MAX) << "saturates";
    items->removeItem(7001, 1);
    EXPECT_EQ(items->itemCount(7001), INT32_MAX - 1);
    // Taking exactly what is left brings the count to 0, which erases the entry; itemCount then
    // answers 0 for an id that has none.
    items->removeItem(7001, INT32_MAX - 1);
    EXPECT_EQ(items->findItem(7001), nullptr);
    EXPECT_EQ(items->itemCount(7001), 0);
}

// Removal requires the item to be held. A caller that is not sure has to ask findItem or itemCount
// first, as there is no quiet refusal.
TEST(ItemManagerRemove, RemovingAnItemThatIsNotHeldTraps) {
    EXPECT_TRAPS({
        ItemManager bag;
        bag.removeItem(5001, 1);
    });
}

TEST_F(ItemManagerTest,
       APackIsDeliveredOnlyInTheChannelsRangeAndEveryDeliveryEndsThePurchaseAndItsOnceOnlyWait) {
    AccountPlatform* platform = AccountPlatform::instance();
    // The platform is a shared instance, so its channel is noted here and put back on the last
    // line for whatever runs next.
    const int32_t channel = platform->channelId();
    auto bought = [](uint32_t goods) {
        NetWriter w("NET_SIS_rmb_buy_shop", 12);
        w.u32At(8, goods);
        return w.bytes();
    };
    struct Case {
        int32_t channel;
        uint32_t goods;
        int32_t added;  // of item 7001
        uint32_t mask;  // the bought-goods mask afterwards
    };
    const Case cases[] = {
        {1, 12008, 3, 1u << 5}, {1, 12009, 0, 0},       {3, 12009, 5, 1u << 6},
        {3, 12008, 0, 0},       {3, 12010, 0, 0},  // in range, without a store row
        {1, 12002, 0, 0},       {1, 0xFFFFFFFFu, 0, 0},
    };
    for (const Case& c : cases) {
        platform->setChannelId(c.channel);
        // A purchase is under way before each case, so the two checks at the end of the loop show
        // that the delivery ends it even when no pack is applied.
        platform->purchase(12001, true);
        state->record().setU32At(209, 0);
        // Empties the bag of 7001 without trapping when none is held: the inner call adds one and
        // returns the new total, and the outer call removes that total. With 3 left from the case
        // before, it adds to 4 and removes 4.
        items->removeItem(7001, items->addItem(7001, 1));
        events.clear();
        deliver({bought(c.goods)});
        EXPECT_EQ(items->itemCount(7001), c.added) << c.channel << " " << c.goods;
        EXPECT_EQ(state->record().u32At(209), c.mask) << c.channel << " " << c.goods;
        EXPECT_EQ(events.named("StoreItemBought").size(), c.added ? 1u : 0u);
        EXPECT_EQ(events.named("ItemsChanged").size(), c.added ? 1u : 0u);
        EXPECT_FALSE(platform->purchasePending()) << c.channel << " " << c.goods;
        EXPECT_FALSE(platform->onceBought()) << c.channel << " " << c.goods;
    }
    // The last case left no 7001 and a mask of 0, so the totals below come from these three
    // messages: 3 + 3 items from the repeated pack, with bit 5 set once, and bit 0 from goods
    // 12003.
    platform->setChannelId(1);
    deliver({bought(12008), bought(12008), bought(12003)});
    EXPECT_EQ(items->itemCount(7001), 6) << "a pack sent again is applied again";
    EXPECT_EQ(items->itemCount(7003), 1);
    EXPECT_EQ(state->record().u32At(209), 1u << 5 | 1u);
    platform->setChannelId(channel);
}

TEST_F(ItemManagerTest, TheSkillPillCountGoesToThePlayerRecord) {
    NetWriter w("NET_SIS_update_xisui_num", 12);
    w.u32At(8, 42);
    deliver({w.bytes()});
    EXPECT_EQ(state->record().u32At(313), 42u);
}

TEST_F(ItemManagerTest, ButtonsAreLockedByRelationGroupItemTypeAndColour) {
    const std::pair<int32_t, bool> cases[] = {
        {8141, true},   // group 14, type 2, colour 3
        {8142, false},  // group 14, type 2, colour 2
        {8511, true},   // group 51, type 1, colour 3
        {8512, false},  // group 51, type 1, colour 4
        {8201, true},   // group 20, type 2, colour 2
        {8202, false},  // group 20, type 2, colour 3
        {8203, true},   // group 20, type 1, colour 3
        {8204, false},  // group 20, type 1, colour 4
        {8205, false},  // group 20, another item type
        {8301, false},  // another group
        {9999, false},  // no row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(items->isLockedItem(c.first), c.second) << c.first;
        // Holding the item must not change the answer, which rests on the row alone; the same
        // check is therefore made before and after.
        items->addItem(c.first, 1);
        EXPECT_EQ(items->isLockedItem(c.first), c.second) << c.first << " held";
    }
}

TEST_F(ItemManagerTest, TheComposePopupIsChosenByTheItemsRowAndHeldSoulsByTheirUse) {
    std::vector<std::string> opened;
    // Captured by reference, so setting it to false further down changes what the callback returns
    // from then on.
    bool readable = true;
    items->setComposeScreens({[&](const char* layout, const char* className, int32_t item) {
        opened.push_back(std::string(className) + " " + layout + " " + std::to_string(item));
        return readable;
    }});
    items->openCompose(7001);  // not held, one stuff
    items->openCompose(7003);  // not held, two stuffs
    items->openCompose(7010);  // composes into nothing
    items->openCompose(9999);  // no row: logged
    // From here the items are held, which takes openCompose down another path: 7101 only raises
    // the notice checked below, 7102 opens a popup and 7103 does nothing.
    for (int32_t held : {7101, 7102, 7103}) items->addItem(held, 1);
    items->openCompose(7101);  // a soul at its maximum
    items->openCompose(7102);  // a soul that composes
    items->openCompose(7103);  // not a soul item: nothing
    readable = false;
    items->openCompose(7001);  // the popup cannot be read: logged
    // The last line is there although that popup failed, because the callback notes the attempt
    // before it returns its result.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "ConvertOneLayer layout/interface/composeclew_01.ccbi 7001",
                          "ConvertTwoLayer layout/interface/composeclew_02.ccbi 7003",
                          "ConvertTwoLayer layout/interface/composeclew_02.ccbi 7102",
                          "ConvertOneLayer layout/interface/composeclew_01.ccbi 7001",
                      }));
    EXPECT_EQ(events.named("Notice"), Lines{"Notice The soul is full 0"});
    // The callback refers to this test's locals, so it is taken out before they go out of scope.
    items->setComposeScreens({});
}

}  // namespace
