#pragma once
#include <cstdint>

#include "game/foundation/f_singleton.h"

// The player's progress through the instances. What the player record gives it so far: one
// value of the account's instance state.
class InstanceManager : public f_singleton<InstanceManager, static_instance_policy> {
public:
    void setRecordValue(int32_t value) { m_recordValue = value; }
    int32_t recordValue() const { return m_recordValue; }

private:
    int32_t m_recordValue = 0;
};
