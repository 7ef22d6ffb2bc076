#pragma once
#include <cstdint>

// Gives the player's ornament standing as the building the variant (its letter or digit): the
// record takes it at once, the server is told with NET_SIC_change_ornament_flag (which it does
// not answer) and OrnamentFlagChangedEvent is posted. False, nothing sent, for a building the
// player lacks (logged) or one that has the variant already.
bool changeOrnamentFlag(int32_t buildingId, int32_t variant);
