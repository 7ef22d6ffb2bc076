/*
 * Compares the tail of a text with a suffix, byte by byte.
 */
#include "game/world/endsWith.h"

#include <cctype>

#include "engine/core/CCTrap.h"

bool endsWith(const std::string& text, const std::string& suffix, bool caseSensitive) {
    if (suffix.empty()) CC_TRAP("endsWith: an empty suffix");
    // Keeps the unsigned subtraction below from wrapping.
    if (text.size() < suffix.size()) return false;
    const size_t from = text.size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char may hold.
        const unsigned char a = static_cast<unsigned char>(text[from + i]);
        const unsigned char b = static_cast<unsigned char>(suffix[i]);
        if (caseSensitive ? a != b : std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}
