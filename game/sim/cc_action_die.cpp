/*
 * Feeds a death's tag into the state checksum, after its continuation's.
 */
#include "game/sim/cc_action_die.h"

#include "game/sim/cc_checksum.h"

namespace cc_engine {

void cc_action_die::checksum(cc_checksum& sum) const {
    cc_action::checksum(sum);
    feed_i32(sum, kChecksumTag);
}

}  // namespace cc_engine
