#pragma once
#include <cstdint>

// The skill reset pills the player holds: the server's unsigned count in the player record,
// kept there by the item manager from the pill count message.
namespace skillPills {

uint32_t held();
void setHeld(uint32_t count);

}  // namespace skillPills
