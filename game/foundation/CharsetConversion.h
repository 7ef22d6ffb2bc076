#pragma once
#include <string>

// Conversions between UTF-8 and UCS-4 through the C library's character-set conversion. The
// UCS-4 side counts the characters of player-entered texts. Each result is sized from its
// input; when the input is malformed the result holds what was converted before the fault.
std::u32string utf8ToUcs4(const char* utf8);
// The code points up to the first zero.
std::string ucs4ToUtf8(const char32_t* ucs4);
