#pragma once
#include <cstdint>
#include <limits>
#include <string>

// How the HUD, the visit HUD and the profile popup show a figure the server sent: within what
// the client's field holds, never below 0. A count held signed (diamonds, experience, wins)
// that arrives below 0 shows as 0: nothing counts below none, and a negative balance buys
// nothing, so 0 is what the player can spend. A field held unsigned (reputation, rank, a visited
// player's figures) shows whole. A player's level shows within what the player record holds, so
// that its label, drawn over the portrait, never grows past the digits that field can have.
// Figures the client computes itself (capacities, builders, badges) need no rule.

// The most a level label shows: the player record holds the level in 16 signed bits.
constexpr int64_t kMostShownLevel = std::numeric_limits<int16_t>::max();
// The most a counter shows: the widest field a server figure arrives in is 32 bits unsigned.
constexpr int64_t kMostShownCount = std::numeric_limits<uint32_t>::max();

// The value clamped into 0 to most.
int64_t shownFigure(int64_t value, int64_t most = kMostShownCount);
// The clamped value in decimal.
std::string figureText(int64_t value, int64_t most = kMostShownCount);
