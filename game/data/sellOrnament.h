#pragma once
#include <cstdint>

// Tells the server that the player sells the ornament standing as the building
// (NET_SIC_sell_ornament, which it does not answer: the currency comes with the server's next
// figures). False when the request could not be sent (the door asks for a resynchronisation).
bool sellOrnament(int32_t buildingId);
