#pragma once
#include <cstdint>

// The purchase of the land the player previewed on the map: tells the server with
// NET_SIC_buy_land, waiting for no answer (the diamond count the server tells after taking the
// price is taken as any other), and once the request went out makes the goods the land in use of
// the player record, bought at the server's current time. False, the land in use kept, when the
// request could not be sent (the door asks for a resynchronisation).
bool buyLand(int32_t goodsId);
