#pragma once
#include <cstdint>

#include "game/foundation/tagDWORDTime.h"

// The seconds until a hero that misses `missingPoints` rest points is fully rested, from
// `start` (0: the server clock's now), and the time it will be. One point comes back at each
// even hour: the first at the end of the current two-hour block, each further one 7200 s
// later. No missing point: 0 s, the start itself.
void heroRestTime(tagDWORDTime& outTime, int32_t missingPoints, uint32_t start,
                  int32_t& outSeconds);
