#pragma once
#include <memory>

#include "game/sim/cc_action.h"

namespace cc_engine {

// Shows or hides its unit, then ends with its continuation (set by whoever builds it). Feeds
// nothing of its own into the checksum.
class cc_action_visible : public cc_action {
public:
    explicit cc_action_visible(bool visible) : m_visible(visible) {}
    cc_action_ptr update(cc_unit& unit) override;

private:
    bool m_visible;
};

}  // namespace cc_engine
