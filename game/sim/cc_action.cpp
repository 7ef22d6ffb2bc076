#include "game/sim/cc_action.h"

namespace cc_engine {

void cc_action::checksum(cc_checksum& sum) const {
    if (m_continuation) m_continuation->checksum(sum);
}

std::shared_ptr<cc_action> cc_action::then(const std::shared_ptr<cc_action>& first, std::shared_ptr<cc_action> next) {
    first->set_continuation(std::move(next));
    return first;
}

}  // namespace cc_engine
