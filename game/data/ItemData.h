#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// An item of the bag: the server's terms and the client's texts, kind and colour.
struct ItemInfo {
    int32_t id = 0;
    int32_t quality = 1;
    int32_t compose = -1;  // id of the item this one composes into
    int32_t num = 0;
    int32_t cost = 0;
    int32_t stuff_id = -1;
    int32_t stuff_num = 0;
    std::string name;
    std::string icon;
    std::string common_desc;
    std::string common_desc_replace;
    int32_t color = 1;
    int32_t relation_id = -1;
    int32_t item_type = 1;
    int32_t use_type = -1;
};

// The item table by id, with two indexes: the item each item composes into, and for each
// relation group the item of every colour (1 to 4) and item type (1, 2). Records stay valid
// until the next clear.
class ItemData : public f_data_base, public f_singleton<ItemData, static_instance_policy> {
public:
    static constexpr int32_t kColourCount = 4;

    void clear() override;
    void load() override;

    const ItemInfo* find(int32_t id) const;
    // The item of the colour and item type in the relation group; 0 when the group is absent,
    // the colour is outside 1 to 4, the item type is neither 1 nor 2, or no item fills it.
    int32_t relatedItem(int32_t relationId, int32_t colour, int32_t itemType) const;
    // The first item, in ascending id order, that composes into the given one; 0 when none.
    int32_t composeSource(int32_t id) const;

private:
    // Item ids of a relation group: colours 1 to 4 of item type 1, then of item type 2.
    using Relation = std::array<int32_t, 2 * kColourCount>;

    void loadServerRows();
    void loadClientRows();

    std::map<int32_t, ItemInfo> m_items;
    std::map<int32_t, int32_t> m_composeTargets;  // item id -> the item it composes into
    std::map<int32_t, Relation> m_relations;
};
