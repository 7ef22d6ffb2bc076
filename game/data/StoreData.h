#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// One goods of the store: the server's terms (kind, parameters, price) and the client's
// presentation. Goods without a row in the client file keep empty texts and zeros.
struct ShopGoods {
    // Server terms.
    uint32_t id = 0;
    int16_t type = 0;                // the file's value keeps only its low 16 bits
    int32_t type_ex = 0;             // the hero type, for goods of the hero shop
    std::array<int32_t, 9> param{};  // param[0] is "param1", … param[8] is "param9"
    int16_t cost_type = 0;           // currency of the price
    int32_t cost = 0;

    // Client presentation.
    std::string name;
    std::string pic_name;
    std::string desc;
    std::string ext_info;
    int32_t shop_class = 0;  // bit c set: shown in store class c (0 to 8)
    int32_t popup_notice = 0;
    int32_t btn_type = 0;
    int32_t cannot_sell = 0;
    int32_t pic_color = 0;
    int32_t unit_id_offset = 0;
    std::string skin_name;
    int32_t replace_item = 0;
    std::string app_store_product_id;  // the platform purchase store's product id
    int32_t is_show_effect = 0;
};

// The store's goods by id, and for each of the nine store classes the goods it shows, in the
// order of the client file. Goods and class lists stay valid until the next clear.
class StoreData : public f_data_base, public f_singleton<StoreData, static_instance_policy> {
public:
    static constexpr int kClassCount = 9;
    // The store class of the hero shop.
    static constexpr int kHeroShopClass = 2;

    void clear() override;
    void load() override;

    const ShopGoods* find(uint32_t id) const;
    // The goods' skin name; the empty text for an id of 0 or below or an absent goods.
    std::string skinName(int32_t id) const;
    // The goods of store class c (0 to 8) in file order; a goods named by two client rows
    // stands in it twice. An empty list for a class outside 0 to 8.
    const std::vector<const ShopGoods*>& classGoods(int storeClass) const;
    // The first goods of the hero shop's class whose type_ex is the hero type; null when none.
    const ShopGoods* heroGoods(int32_t heroType) const;

private:
    std::map<uint32_t, ShopGoods> m_goods;
    std::array<std::vector<const ShopGoods*>, kClassCount> m_classes;
};
