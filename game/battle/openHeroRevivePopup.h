#pragma once
#include <cstdint>

// Opens the revive or energy popup of a hero, fills it for the hero and shows it: kind 1 the
// revive popup over the village, 2 the same over the attack screen, 3 the energy purchase over
// the attack screen; any other kind, or no screen to open it over, does nothing.
void openHeroRevivePopup(int32_t heroId, int32_t kind);
