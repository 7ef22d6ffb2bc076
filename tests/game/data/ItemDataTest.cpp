/*
 * Checks the item table that a load builds from a server file and a client file: the fields of a
 * joined row, the two reverse lookups made beside it, and what a language file changes. Each test
 * starts with a fresh table and has to load it before asking. A missing id gives null from find,
 * while the reverse lookups answer 0.
 */
#include "game/data/ItemData.h"

#include <gtest/gtest.h>

#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class ItemTable : public ConfigSandbox {
protected:
    ItemData table;
};

TEST_F(ItemTable, ItemsCarryTheServerTermsAndTheClientFields) {
    table.load();
    const ItemInfo* shard = table.find(11);
    ASSERT_NE(shard, nullptr);
    EXPECT_EQ(shard->quality, 2);
    EXPECT_EQ(shard->compose, 12);
    EXPECT_EQ(shard->num, 5);
    EXPECT_EQ(shard->cost, 10);
    EXPECT_EQ(shard->stuff_id, 30);
    EXPECT_EQ(shard->stuff_num, 2);
    EXPECT_EQ(shard->name, "红宝石碎片");
    EXPECT_EQ(shard->icon, "ruby_s.png");
    EXPECT_EQ(shard->color, 2);
    EXPECT_EQ(shard->relation_id, 7);
    EXPECT_EQ(shard->item_type, 1);
    EXPECT_EQ(shard->use_type, 3);

    const ItemInfo* plain = table.find(13);  // no "color", "item_type", "relation_id"
    EXPECT_EQ(plain->quality, 1);
    EXPECT_EQ(plain->compose, 0);
    EXPECT_EQ(plain->stuff_id, -1);
    EXPECT_EQ(plain->color, 1);
    EXPECT_EQ(plain->item_type, 1);
    EXPECT_EQ(plain->relation_id, -1);
    EXPECT_EQ(plain->use_type, -1);
    EXPECT_EQ(table.find(40), nullptr);  // client row only
}

TEST_F(ItemTable, RelatedItemFindsTheItemOfAColourAndType) {
    table.load();
    struct Case {
        int relation;
        int colour;
        int itemType;
        int item;
    };
    const Case cases[] = {
        {7, 2, 1, 11},
        {7, 2, 2, 12},
        {7, 3, 1, 0},
        {7, 2, 3, 0},
        {7, 0, 1, 0},
        {7, 5, 1, 0},
        {9, 1, 1, 0},  // an item of type 3 makes the group and fills
                       // nothing
        {8, 5, 1, 0},  // a colour outside 1 to 4 in the file: the row is passed over
        {6, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.relatedItem(c.relation, c.colour, c.itemType), c.item)
            << c.relation << "/" << c.colour << "/" << c.itemType;
    // The passed-over row left the item as the server file made it.
    EXPECT_EQ(table.find(14)->color, 1);
    EXPECT_EQ(table.find(14)->relation_id, -1);
    EXPECT_EQ(table.find(14)->name, "");
}

TEST_F(ItemTable, ComposeSourceIsTheFirstItemThatComposesIntoTheOne) {
    table.load();
    // Item 11 composes into 12, so asking for 12 leads back to 11. Target 0 gives 0 even though
    // item 13 has compose 0: rows that compose into nothing must stay out of this index.
    const std::pair<int, int> cases[] = {{12, 11}, {99, 15}, {0, 0}, {11, 0}, {13, 0}};
    for (const auto& [target, source] : cases)
        EXPECT_EQ(table.composeSource(target), source) << target;
}

TEST_F(ItemTable, TheLanguageFileRenamesAndClearEmptiesEveryIndex) {
    setLanguageDirectory(languageDirectoryOf(2));
    table.load();
    EXPECT_EQ(table.find(11)->name, "Ruby shard");
    EXPECT_EQ(table.find(11)->relation_id, 7);
    // The reverse lookups are asked again after the clear because they answer with plain ids: a
    // leftover entry would still give 11 for 7/2/1 while find gives null.
    table.clear();
    EXPECT_EQ(table.find(11), nullptr);
    EXPECT_EQ(table.relatedItem(7, 2, 1), 0);
    EXPECT_EQ(table.composeSource(12), 0);
}

}  // namespace
