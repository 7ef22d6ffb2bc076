#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "tools/loopback/LoopbackPlayerFile.h"
#include "tools/loopback/LoopbackVillage.h"
#include "tools/loopback/ServerFrame.h"

// The loopback game server's answer to a profile request: for its own player, a profile with
// his id, name and level, his heroes' count and highest star, the stars of his campaign and its
// furthest stage won, the lobby level of his village as it stands and no achievement record
// (every other figure 0); for any other id, the profile of the player a visit of that id shows
// (LoopbackVisit): his name, portrait, level, heroes and lobby level, his campaign not begun.
std::vector<Bytes> loopbackProfile(uint32_t askedId, const LoopbackPlayerFile& player,
                                   const std::map<uint32_t, LoopbackVillage::Building>& village);
