#pragma once
#include "engine/core/CCObject.h"

// A signed 32-bit value as an object (touch identifiers are kept this way).
class CCInteger : public CCObject {
public:
    explicit CCInteger(int value) : m_nValue(value) {}
    static CCInteger* create(int value);
    int getValue() const { return m_nValue; }

private:
    int m_nValue;
};
