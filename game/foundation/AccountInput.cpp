/*
 * Tests account texts byte by byte against character classes, plus one shape test for mobile
 * numbers.
 */
#include "game/foundation/AccountInput.h"

#include <algorithm>

namespace {

constexpr size_t kMobileNumberBytes = 11;

// Plain range comparisons do not depend on the locale, unlike the library's isalnum.
bool isAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool isAlnumText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), isAlnum);
}

bool isAccountChar(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return isAlnum(c) || c == '-' || c == '.' || c == '@' || c == '_';
    });
}

bool isDigitText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isMobileNumber(const std::string& text) {
    // The length is tested first, so text[0] is read only from a text of 11 bytes.
    return text.size() == kMobileNumberBytes && text[0] == '1';
}
