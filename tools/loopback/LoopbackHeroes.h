#pragma once
#include <cstdint>

#include "game/foundation/NetReader.h"
#include "tools/loopback/LoopbackPlayerFile.h"

// The hero places of the loopback game server, kept in the player file's heroes:
// NET_SIC_hero_dispatch (+8 u16 hero) takes a free hero into battle, NET_SIC_hero_cancel_dispatch
// (+8 u16 hero) frees a dispatched one, NET_SIC_hero_defend (+8 u32 post, +12 u16 hero) posts a
// free hero at a building and NET_SIC_hero_cancel_defend (+8 u32 post, +12 u16 hero) frees the
// defender of that post; NET_SIC_hero_relive_all revives every hero (its revive ends, its energy
// is full again) and is counted. A request for a hero not held, one in another place or a short
// request changes nothing. None is answered. Not thread-safe: the world guards it.
class LoopbackHeroes {
public:
    // True when the request was one of the above, taken or not.
    bool take(uint32_t id, const NetReader& request, LoopbackPlayerFile& player);
    int32_t relives() const { return m_relives; }

private:
    int32_t m_relives = 0;
};
