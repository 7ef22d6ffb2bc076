#pragma once
#include <cstdint>

#include "game/foundation/f_singleton.h"

// How many soldiers the village's camps hold, recomputed whenever the building list arrives.
class SoldierSlotState : public f_singleton<SoldierSlotState, static_instance_policy> {
public:
    void setCapacity(int32_t capacity) {
        m_capacity = capacity;
        m_valid = true;
    }
    int32_t capacity() const { return m_capacity; }
    bool valid() const { return m_valid; }

private:
    int32_t m_capacity = 0;
    bool m_valid = false;
};
