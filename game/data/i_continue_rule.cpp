#include "game/data/i_continue_rule.h"

#include <cmath>

#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AccountPlatform.h"

namespace {

// The channels without the lucky draw.
constexpr int32_t kOwnChannel = 0;
constexpr int32_t kRegionalChannel = 19;

double guideNow() {
    return InstructionSystem::instance()->clock();
}

}  // namespace

bool instro_id_rule::check() const {
    return (PlayerState::instance()->guideFlags() & static_cast<uint32_t>(mask)) != 0;
}

TimeRule::TimeRule() : startTime(guideNow()) {}

void TimeRule::start() {
    startTime = guideNow();
}

bool TimeRule::check() const {
    // Whole milliseconds, as the elapsed time is counted.
    const double elapsedMs = std::floor((guideNow() - startTime) * 1000.0);
    return elapsedMs * 0.001 >= seconds;
}

bool GoodLuckRule::check() const {
    const int32_t channel = AccountPlatform::instance()->channelId();
    const bool pending = channel != kOwnChannel && channel != kRegionalChannel &&
                         InstructionSystem::instance()->goodLuckPending();
    return pending == expected;
}
