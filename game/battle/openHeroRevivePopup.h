#pragma once
#include <cstdint>

// Opens the revive or energy popup of a hero: kind 1 the revive popup over the village, 2 the
// same over the attack screen, 3 the energy recharge over the attack screen; any other kind
// does nothing. Until the hero popups come to the client, it only logs what it would open.
void openHeroRevivePopup(int32_t heroId, int32_t kind);
