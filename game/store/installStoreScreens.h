#pragma once

// Fills the opener table's entries of the store's screens: the treasure chest's offer and the
// three lotteries.
void installStoreScreens();
