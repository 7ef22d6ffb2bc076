#pragma once
#include <cstdint>
#include <vector>

#include "tools/loopback/ServerFrame.h"

// The loopback game server's answer to a visit (NET_SIC_visit_other_player): a second sample
// village, the neighbour's, for any player asked about other than the server's own player,
// whose visit is not answered. Built of the sample pack's kinds and levels, so that the visit
// draws as the own village does.
std::vector<Bytes> loopbackVisit(uint32_t askedId, uint32_t playerId);
