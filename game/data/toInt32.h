#pragma once
#include <cstdint>

// The base-10 value of the text as strtol reads it in the C locale (blanks, a sign, the
// digits up to the first other character, none giving 0), bounded to 32 bits as a 32-bit long
// is: a value past the range saturates. The tables read their integers through it.
int32_t toInt32(const char* text);
