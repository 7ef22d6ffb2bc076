#include "game/sim/cc_skill.h"

namespace cc_engine {

std::shared_ptr<cc_skill> make_skill(int32_t skill_type) { return nullptr; }

}  // namespace cc_engine
