#pragma once
#include <cstdint>

namespace cc_engine {

struct cc_global_buff_info;
class cc_unit;

// Record ids of the unit kinds a global buff can select, divided by 100: 100..999.
constexpr int32_t kGlobalBuffIndicateMin = 100;
constexpr int32_t kGlobalBuffIndicateMax = 999;
// A global buff's scale that changes nothing, in ten-thousandths.
constexpr int32_t kGlobalBuffUnitScale = 10000;

// A modifier that acts on every unit of one team whose record id / 100 is the record's
// `target_indicate`. Held by the map; the record belongs to the provider.
struct cc_global_buff {
    int32_t team = 0;
    const cc_global_buff_info* info = nullptr;

    bool applies_to(const cc_unit& unit) const;
    // Same team, indicator and type, and at least as strong.
    bool covers(const cc_global_buff& other) const;
};

}  // namespace cc_engine
