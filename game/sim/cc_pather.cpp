/*
 * Answers an empty pointer whatever map it is given.
 */
#include "game/sim/cc_pather.h"

namespace cc_engine {

std::shared_ptr<cc_pather> make_pather(cc_map& map) { return nullptr; }

}  // namespace cc_engine
