#pragma once
#include <cstdint>

// The purchase of the land the player previewed on the map: tells the server with
// NET_SIC_buy_land, which it does not answer, and once the request went out makes the goods
// the land in use, bought at the server's current time. False, the land in use kept, when the
// request could not be sent (the door asks for a resynchronisation).
bool buyLand(int32_t goodsId);
