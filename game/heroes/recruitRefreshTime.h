#pragma once
#include <cstdint>

#include "game/foundation/tagDWORDTime.h"

// The next recruit refresh of the hero console after now (a zero now: the server clock's now).
// With one step it comes at the start of the next even hour of server time; each further step
// adds two hours.
struct RecruitRefresh {
    tagDWORDTime time;
    int32_t seconds = 0;
};
RecruitRefresh recruitRefreshTime(int32_t steps, tagDWORDTime now);
