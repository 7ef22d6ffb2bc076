#include "game/data/skillPills.h"

#include <cstddef>

#include "game/data/PlayerState.h"

namespace skillPills {
namespace {

// The count's place in the player record.
constexpr size_t kOffset = 313;

}  // namespace

uint32_t held() {
    return PlayerState::instance()->record().u32At(kOffset);
}

void setHeld(uint32_t count) {
    PlayerState::instance()->record().setU32At(kOffset, count);
}

}  // namespace skillPills
