#pragma once
#include <cstdint>
#include <string>

// The smallest power of two not below the value; 0 for 0 and for values above 2^31.
uint32_t ccNextPOT(uint32_t value);

// The text with every ASCII capital letter in lower case, byte by byte.
std::string ccLowerCase(const std::string& text);
