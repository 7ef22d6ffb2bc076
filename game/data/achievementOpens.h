#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "game/data/AchievementRecord.h"

struct AchievementInfo;

// Whether the open condition of an achievement's row holds for a player, with p its
// "open_limit_param": type 1 the lobby at level p or above, type 2 a standing building of kind p
// (hasBuilding answers it), type 3 the record of achievement p finished (never when the records
// lack it, logged). Type 0 and any other never hold: an achievement open to everyone starts
// open. The player's own records and a visited profile's are opened by this one rule.
bool achievementOpens(const AchievementInfo& row, int32_t lobbyLevel,
                      const std::function<bool(int32_t kind)>& hasBuilding,
                      const std::map<int32_t, AchievementRecord>& records);
