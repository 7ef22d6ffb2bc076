/*
 * Hashes a type name without regard to letter case: "ab" and "AB" agree.
 */
#include "engine/core/TypeInfo.h"

#include <cctype>

uint32_t typeNameHash(const char* name) {
    uint32_t hash = 0;
    for (const char* c = name; *c; ++c)
        hash = (hash * 16777619u) ^
               static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(*c)));
    return hash;
}
