#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "tools/loopback/LoopbackVillage.h"
#include "tools/loopback/ServerFrame.h"

// The loopback game server's answer to a profile request: for its own player, a profile with
// his id, the lobby level of his village as it stands and no achievement record (every other
// figure 0, the name empty); nothing for any other id, as it knows no other player.
std::vector<Bytes> loopbackProfile(uint32_t askedId, uint32_t playerId,
                                   const std::map<uint32_t, LoopbackVillage::Building>& village);
