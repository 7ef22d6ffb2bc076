#include "game/data/StoreData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {

const DataTableRegistration<StoreData> s_storeDataRegistration("StoreData");
constexpr char kGoodsPath[] = "config/table/ShopData.xml";
constexpr char kStoreDataClientPath[] = "config/ShopDataClient.xml";

// The parameters' attributes and defaults: "param1" to "param5" -1, "param6" and "param7" 1,
// "param8" and "param9" 0.
const char* const kParamNames[] = {"param1", "param2", "param3", "param4", "param5",
                                   "param6", "param7", "param8", "param9"};
constexpr int32_t kParamDefaults[] = {-1, -1, -1, -1, -1, 1, 1, 0, 0};

const std::vector<const ShopGoods*> kNoGoods;

}  // namespace

void StoreData::clear() {
    m_goods.clear();
    for (auto& goods : m_classes) goods.clear();
}

void StoreData::load() {
    readTableRows(kGoodsPath, "id", [this](const TableRow& row) {
        ShopGoods goods;
        goods.id = static_cast<uint32_t>(row.integer("id"));
        goods.type = static_cast<int16_t>(row.integer("type"));
        goods.type_ex = row.integer("type_ex");
        for (size_t i = 0; i < goods.param.size(); ++i)
            goods.param[i] = row.integer(kParamNames[i], kParamDefaults[i]);
        goods.cost_type = static_cast<int16_t>(row.integer("cost_type"));
        goods.cost = row.integer("cost");
        m_goods.emplace(goods.id, std::move(goods));
    });
    readTableRows(kStoreDataClientPath, "id", [this](const TableRow& row) {
        const auto found = m_goods.find(static_cast<uint32_t>(row.integer("id")));
        if (found == m_goods.end()) return;
        ShopGoods& goods = found->second;
        goods.shop_class = row.integer("shop_class");
        goods.name = row.text("name");
        goods.pic_name = row.text("pic_name");
        goods.desc = row.text("desc");
        goods.ext_info = row.text("ext_info");
        goods.btn_type = row.integer("btn_type");
        goods.cannot_sell = row.integer("cannot_sell");
        goods.pic_color = row.integer("pic_color");
        goods.unit_id_offset = row.integer("unit_id_offset");
        goods.skin_name = row.text("skin_name");
        goods.popup_notice = row.integer("popup_notice");
        goods.replace_item = row.integer("replace_item");
        goods.app_store_product_id = row.text("app_store_product_id");
        goods.is_show_effect = row.integer("is_show_effect");
        for (int c = 0; c < kClassCount; ++c)
            if (goods.shop_class & (1 << c)) m_classes[c].push_back(&goods);
    });
}

const ShopGoods* StoreData::find(uint32_t id) const {
    const auto found = m_goods.find(id);
    return found == m_goods.end() ? nullptr : &found->second;
}

std::string StoreData::skinName(int32_t id) const {
    if (id <= 0) return std::string();
    const ShopGoods* goods = find(static_cast<uint32_t>(id));
    return goods ? goods->skin_name : std::string();
}

const std::vector<const ShopGoods*>& StoreData::classGoods(int storeClass) const {
    if (storeClass < 0 || storeClass >= kClassCount) return kNoGoods;
    return m_classes[storeClass];
}

const ShopGoods* StoreData::heroGoods(int32_t heroType) const {
    for (const ShopGoods* goods : m_classes[kHeroShopClass])
        if (goods->type_ex == heroType) return goods;
    return nullptr;
}
