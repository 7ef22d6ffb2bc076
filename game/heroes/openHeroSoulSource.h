#pragma once
#include <cstdint>

// The hero store's popup of where a hero's souls come from: the spirit hint under the UI root,
// in store mode, for the soul item, with the item's cell ("layout/common/composeclew_btn.ccbi")
// showing the souls held against those needed centred in it, and its search button captioned
// with the text of "compose_name". False when the popup cannot open
// (no UI root, an unreadable layout, or an item without a row); a cell that cannot be read is
// logged and left out.
bool openHeroSoulSource(int32_t soulItem, int32_t needed);
