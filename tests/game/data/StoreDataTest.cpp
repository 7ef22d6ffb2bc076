/*
 * Checks how StoreData joins two sources per goods: server rows decide which goods exist, with
 * their type, price and class mask, and client rows add name, picture and place in the class
 * lists. The fixture loads the table once from the sandbox's files, and each test reads it through
 * find(), classGoods() or skinName().
 */
#include "game/data/StoreData.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/game/data/ConfigSandbox.h"

namespace {

class StoreTable : public ConfigSandbox {
protected:
    // The base class is constructed first, so its files are in place when the table loads.
    StoreTable() { table.load(); }

    // The ids of the goods of a class, in list order.
    std::vector<uint32_t> classIds(int storeClass) const {
        std::vector<uint32_t> ids;
        for (const ShopGoods* goods : table.classGoods(storeClass)) ids.push_back(goods->id);
        return ids;
    }

    StoreData table;
};

TEST_F(StoreTable, GoodsJoinTheListOfEveryClassOfTheirMaskInFileOrder) {
    using Ids = std::vector<uint32_t>;
    // Goods 1 has classes 0 and 2; goods 2 stands in two client rows, both read with the first
    // row's mask (class 2); goods 8 has no server row.
    const std::array<Ids, StoreData::kClassCount> expected = {
        Ids{1}, Ids{}, Ids{1, 2, 2}, Ids{}, Ids{}, Ids{}, Ids{}, Ids{}, Ids{}};
    for (int c = 0; c < StoreData::kClassCount; ++c) EXPECT_EQ(classIds(c), expected[c]) << c;
    // One past the last class and one before the first: both answer an empty list.
    EXPECT_TRUE(table.classGoods(9).empty());
    EXPECT_TRUE(table.classGoods(-1).empty());
    EXPECT_EQ(table.find(2)->name, "木材");
    EXPECT_EQ(table.find(8), nullptr);
}

TEST_F(StoreTable, ServerTermsTakeTheirDefaultsAndTheFirstRow) {
    const ShopGoods* pack = table.find(1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->type, 3);  // not the repeated row's 9
    EXPECT_EQ(pack->type_ex, 12);
    // Goods 3, below, shows the bare defaults: five times -1, then 1, 1, 0, 0. Here the first,
    // sixth and last differ from them.
    EXPECT_EQ(pack->param, (std::array<int32_t, 9>{7, -1, -1, -1, -1, 4, 1, 0, 2}));
    EXPECT_EQ(pack->cost_type, 3);
    EXPECT_EQ(pack->cost, 80);
    EXPECT_EQ(table.find(3)->param, (std::array<int32_t, 9>{-1, -1, -1, -1, -1, 1, 1, 0, 0}));
    EXPECT_EQ(table.find(2)->type, 4464);  // 70000 keeps its low 16 bits
}

TEST_F(StoreTable, TheClientRowGivesThePresentation) {
    const ShopGoods& pack = *table.find(1);
    EXPECT_EQ(pack.shop_class, 5);
    EXPECT_EQ(pack.name, "英雄礼包");
    EXPECT_EQ(pack.pic_name, "pack.png");
    EXPECT_EQ(pack.desc, "一个英雄");
    EXPECT_EQ(pack.ext_info, "x");
    EXPECT_EQ(pack.btn_type, 2);
    EXPECT_EQ(pack.cannot_sell, 1);
    EXPECT_EQ(pack.pic_color, 3);
    EXPECT_EQ(pack.unit_id_offset, 4);
    EXPECT_EQ(pack.popup_notice, 1);
    EXPECT_EQ(pack.replace_item, 6);
    EXPECT_EQ(pack.app_store_product_id, "com.game.pack");
    EXPECT_EQ(pack.is_show_effect, 1);
    const ShopGoods& plain = *table.find(3);  // no client row
    EXPECT_EQ(plain.shop_class, 0);
    EXPECT_EQ(plain.name, "");
    EXPECT_EQ(plain.btn_type, 0);
}

TEST_F(StoreTable, SkinNameAnswersTheGoodsSkinOrTheEmptyText) {
    // Goods 2 exists without a skin; 0, -1 and 8 are no goods at all. Both cases answer the empty
    // text.
    const std::pair<int, const char*> cases[] = {
        {1, "skin_gold"}, {2, ""}, {0, ""}, {-1, ""}, {8, ""}};
    for (const auto& [id, skin] : cases) EXPECT_EQ(table.skinName(id), skin) << id;
}

TEST_F(StoreTable, ClearEmptiesTheGoodsAndEveryClass) {
    table.clear();
    EXPECT_EQ(table.find(1), nullptr);
    for (int c = 0; c < StoreData::kClassCount; ++c) EXPECT_TRUE(table.classGoods(c).empty());
}

}  // namespace
