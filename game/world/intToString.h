#pragma once
#include <cstdint>
#include <string>

// The decimal text of a number, as the sound filters of units and bullets are written.
std::string intToString(int32_t value);
