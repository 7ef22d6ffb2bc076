/*
 * Compares no more of the text than the prefix's length; both pointers must be non-null, since
 * strlen reads them at once.
 */
#include "game/world/hasPrefix.h"

#include <strings.h>

#include <cstring>

#include "engine/core/CCTrap.h"

bool hasPrefix(const char* text, const char* prefix, int caseSensitive) {
    const size_t length = std::strlen(prefix);
    if (length == 0) CC_TRAP("hasPrefix: empty prefix");
    if (std::strlen(text) < length) return false;
    return caseSensitive == 1 ? std::strncmp(text, prefix, length) == 0
                              : strncasecmp(text, prefix, length) == 0;
}
