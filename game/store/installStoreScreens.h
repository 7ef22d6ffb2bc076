#pragma once

// Installs the store library at start-up, once the lottery store exists: lets the lottery
// store open the three lotteries and the dice's refresh confirmation, and fills the opener
// table's entries of the store's screens (the treasure chest's offer and the three lotteries).
void installStoreScreens();
