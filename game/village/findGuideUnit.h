#pragma once
#include <cstdint>
#include <string>

namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// The unit a guide step names. Id type "building_type": the unit of the player's first building
// of that kind, through the village view's building units; "unit_id": the unit of that id in the
// current scene view's world; any other: the first unit of that type id there. Null when none.
cc_engine::cc_unit* findGuideUnit(int32_t id, const std::string& idType);
