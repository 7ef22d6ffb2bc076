#pragma once
#include <cstdint>

// Whether the bag holds an item of the hero's relation group: a soul (item type 2) of any
// colour 1 to 4, or a spirit (item type 1) of colour 1 to 3. Such a hero gets a card in the
// hero console although the player does not own it.
bool holdsHeroItems(int32_t type);
