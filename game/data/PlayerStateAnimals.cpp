/*
 * Decides from the lobby level and the server clock whether an animal is due, creating at most one
 * per call and returning its id, or -1.
 */
#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"

namespace {
// Lobby levels up to this one keep no animals.
constexpr int32_t kLastLevelWithoutAnimals = 4;
// Seconds per lobby level between two new animals.
constexpr uint32_t kSecondsPerLevel = 600;
}  // namespace

int32_t PlayerState::nextAnimalDue(int32_t count) {
    const int32_t level = lobbyLevel();
    if (!lobby() || level <= kLastLevelWithoutAnimals) return -1;
    const uint32_t since = tagDWORDTime::secondsAfter(
        ServerClock::instance()->now(), m_record.timeAt(PlayerRecord::kLastAnimalTime));
    // The wait must be exceeded: at level 6, exactly 3600 seconds still yields none.
    if (since <= static_cast<uint32_t>(level) * kSecondsPerLevel) return -1;
    // The cast drops the fraction: level 6 gives 2.04, so 2; level 12 gives 3.97, so 3.
    const auto allowed = static_cast<int32_t>(level / 3.1 + 0.1);
    if (count > allowed)
        CCLog("PlayerState: %d animals shown, %d allowed; none due", count, allowed);
    if (count >= allowed) return -1;
    int32_t id = -1;
    // At level 6 the first two arguments are 1 (from 1.9) and 3.
    if (!createAnimal(static_cast<int32_t>(level / 3.0 - 0.1), level / 2, id)) return -1;
    return id;
}
