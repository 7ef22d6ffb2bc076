#pragma once
#include <cstdint>

// The first hero the player chooses: the client holds the hero at once (HeroManager::addHero)
// and the server is told with NET_SIC_create_hero, which it does not answer; a request that
// cannot be sent asks for the resynchronisation that brings the server's heroes back. False then.
bool createHero(int16_t type);
