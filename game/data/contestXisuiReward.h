#pragma once
#include <cstdint>

// The skill pills a contest rank earns: ranks 1..20 their row of the contest rewards, 21..200
// 351 - rank, above 200 150. An unranked player (0 or below) earns 0, and so does a rank of
// 1..20 without its row (logged).
int32_t contestXisuiReward(int32_t rank);
