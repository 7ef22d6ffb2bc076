#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// The ground items of the village (plants and the like) by item id. What the deferred actions
// read of it so far: an item's kind and the start of its gathering.
class GroundItemManager : public f_singleton<GroundItemManager, static_instance_policy> {
public:
    struct Item {
        int32_t kind = 0;
        tagDWORDTime gatherStart;
    };

    void put(int32_t id, const Item& item) { m_items[id] = item; }
    void reset() { m_items.clear(); }
    const Item* find(int32_t id) const {
        const auto found = m_items.find(id);
        return found == m_items.end() ? nullptr : &found->second;
    }

private:
    std::map<int32_t, Item> m_items;
};
