#pragma once
#include <cstdint>

// Opens the synchronisation screen: the tutorial reset without restart, a new SynScene holding
// the loading layout's SynchronizationLayer in the mode (a bare one, with no progress, tip or
// picture, when the layout cannot be read), run as the director's first scene with flag 1,
// else switched to.
void showSynchronizationScreen(int32_t mode, int32_t flag);

// Makes showSynchronization open the screen above, and the account platform's token change
// stop the tutorial and open it for a new login. Called once by the game's start-up.
void installSynchronization();
