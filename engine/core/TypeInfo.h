#pragma once
#include <cstdint>

// Answers a hash of the class's type name.
class TypeInfo {
public:
    virtual long getClassTypeInfo() = 0;
    virtual ~TypeInfo() = default;
};

// The type-name hash: for each character, multiply by 16777619 and mix in the upper-cased
// character.
uint32_t typeNameHash(const char* name);
