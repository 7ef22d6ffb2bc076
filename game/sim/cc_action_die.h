#pragma once
#include <cstdint>
#include <memory>

#include "game/sim/cc_action.h"

namespace cc_engine {

// The action of a dead unit: it stays in it until the battle world deletes the unit.
class cc_action_die : public cc_action {
public:
    // Checksum tag of a death.
    static constexpr int32_t kChecksumTag = 411;

    cc_action_ptr update(cc_unit& unit) override { return self(); }
    // After the continuation's: 411.
    void checksum(cc_checksum& sum) const override;
};

}  // namespace cc_engine
