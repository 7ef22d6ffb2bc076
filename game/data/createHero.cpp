/*
 * Adds the chosen hero locally, then reports its type to the server. The order means a false
 * result does not say that no hero was added.
 */
#include "game/data/createHero.h"

#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetWriter.h"

namespace {
// The header and the hero type.
constexpr uint32_t kCreateHeroBytes = 10;
}  // namespace

bool createHero(int16_t type) {
    HeroManager::instance()->addHero(type);
    NetWriter request("NET_SIC_create_hero", kCreateHeroBytes);
    request.i16At(NetMsgHeader::kBytes, type);
    return PlayerState::instance()->send(request);
}
