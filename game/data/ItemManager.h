#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_singleton.h"

// The items in the player's bag, by item id. What the player state adds so far: the items of
// awards and bindings.
class ItemManager : public f_singleton<ItemManager, static_instance_policy> {
public:
    void addItem(int32_t item, int32_t count) { m_bag[item] += count; }
    int32_t count(int32_t item) const {
        const auto found = m_bag.find(item);
        return found == m_bag.end() ? 0 : found->second;
    }

private:
    std::map<int32_t, int32_t> m_bag;
};
