/*
 * Makes autoreleased value objects in which integers, bools, bytes and the bits of floats share
 * one 32-bit field; the kind is only a label, which no getter checks or converts by.
 */
#include "engine/extension/CCBValue.h"

#include <cstring>

namespace {

CCBValue* made(CCBValue* value) {
    value->autorelease();
    return value;
}

}  // namespace

// Copies the bits, since a cast would convert the number: 1.0f is stored as 0x3F800000, which
// getIntValue answers as 1065353216.
float CCBValue::getFloatValue() const {
    float value;
    std::memcpy(&value, &m_nValue, sizeof value);
    return value;
}

CCBValue* CCBValue::createInt(int value) {
    auto* result = new CCBValue();
    result->m_nValue = value;
    result->m_nType = kIntValue;
    return made(result);
}

CCBValue* CCBValue::createFloat(float value) {
    auto* result = new CCBValue();
    std::memcpy(&result->m_nValue, &value, sizeof value);
    result->m_nType = kFloatValue;
    return made(result);
}

CCBValue* CCBValue::createBool(bool value) {
    auto* result = new CCBValue();
    result->m_nValue = value ? 1 : 0;
    result->m_nType = kBoolValue;
    return made(result);
}

CCBValue* CCBValue::createByte(uint8_t value) {
    auto* result = new CCBValue();
    result->m_nValue = value;
    result->m_nType = kUnsignedCharValue;
    return made(result);
}

ccColor3BWapper* ccColor3BWapper::create(const ccColor3B& color) {
    auto* result = new ccColor3BWapper();
    result->m_color = color;
    result->autorelease();
    return result;
}
