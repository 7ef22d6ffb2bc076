#pragma once
#include <cstdint>

// The diamond price of finishing a timed job at once: max(1, seconds left ^ 0.85 * 5 / 100),
// truncated. The same for gatherings, soldier research and building upgrades.
int32_t finishNowDiamonds(int32_t secondsLeft);
