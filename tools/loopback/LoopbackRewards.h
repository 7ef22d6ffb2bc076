#pragma once
#include <cstdint>
#include <vector>

#include "tools/loopback/LoopbackPlayerFile.h"
#include "tools/loopback/ServerFrame.h"

// The loopback server's side of the seven-day award and the gift code.

// NET_SIS_syn_award_info with the player's award day and claimable flag.
Bytes awardInfoMessage(const LoopbackPlayerFile& player);

// The answer to a claim of the award (NET_SIC_get_7Days_award: today's day while it can be
// claimed moves the player to the next day, not yet claimable; any other day changes nothing;
// either way the award's state is told) or to a gift code (NET_SIC_get_serial_reward: the
// player's code the first time gives its keys, result 0; again, result 2; any other code, -1).
// Empty for any other request, and for both while the player has no award or no gift code.
std::vector<Bytes> loopbackRewardAnswer(uint32_t id, const Bytes& request,
                                        LoopbackPlayerFile& player, bool& giftRedeemed);
