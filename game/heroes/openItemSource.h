#pragma once
#include <cstdint>

// Sends the player to where an item comes from, by its row (an item without a row: nothing,
// logged). A hero spirit (item type 1) opens the spirit hint, without its draw prize and with
// the battle search centred for the spirits of heroes 14 and 51 of colours 1 and 2. A soul
// (item type 2) of relation 20 and colour 3 opens the get-item hint; another soul opens the
// compose of the item that composes into it, when one does. Other items: nothing.
void openItemSource(int32_t itemId);

// The soul half of the rule above.
void openSoulSource(int32_t itemId);
