#pragma once
#include <memory>

namespace cc_engine {

class cc_action;

// The default action a battle unit installs when it has none: the deciding idle. Answers null
// while no deciding action exists; the unit then stands without an action.
std::shared_ptr<cc_action> make_idle_action();

}  // namespace cc_engine
