#pragma once
#include <cstdint>

// The meat a contest rank earns: ranks 1..20 their row of the contest rewards, 21..200
// 7000 - 20 x rank, above 200 2800. An unranked player (0 or below) earns 0, and so does a rank
// of 1..20 without its row (logged).
int32_t contestMeatReward(int32_t rank);
