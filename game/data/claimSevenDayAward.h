#pragma once
#include <cstdint>

// Claims the seven-day award of day d (NET_SIC_get_7Days_award), without a check of the day:
// the server's award update (NET_SIS_syn_award_info) decides what changes. The claimer waits on
// that update through PlayerState::ask; left unanswered, the player is told of the lost
// connection. False when the claim could not go out.
bool claimSevenDayAward(int32_t day);
