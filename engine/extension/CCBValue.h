#pragma once
#include <cstdint>

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

// One 32-bit value of a layout file (a keyframe's or a property's base value) and its kind.
class CCBValue : public CCObject {
public:
    enum Kind { kIntValue = 0, kFloatValue = 1, kBoolValue = 3, kUnsignedCharValue = 4 };

    static CCBValue* createInt(int value);
    static CCBValue* createFloat(float value);
    // Stores 1 or 0.
    static CCBValue* createBool(bool value);
    static CCBValue* createByte(uint8_t value);

    int getIntValue() const { return m_nValue; }
    // The stored bits read as a single-precision float.
    float getFloatValue() const;
    // True only when the stored value is exactly 1.
    bool getBoolValue() const { return m_nValue == 1; }
    uint8_t getByteValue() const { return static_cast<uint8_t>(m_nValue & 0xFF); }
    int getType() const { return m_nType; }

private:
    int32_t m_nValue = 0;  // an integer, or the bits of a float
    int m_nType = kIntValue;
};

// A colour of three bytes as an object, for keyframes and base values.
class ccColor3BWapper : public CCObject {
public:
    static ccColor3BWapper* create(const ccColor3B& color);
    const ccColor3B& getColor() const { return m_color; }

private:
    ccColor3B m_color = {0, 0, 0};
};
