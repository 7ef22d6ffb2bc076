/*
 * Looks values up by key and checks each object's kind with dynamic_cast, so that a null
 * dictionary, a missing key and a value of another kind all end as null. The number and boolean
 * readers work on what plistText returns, where that null has become the empty text.
 */
#include "engine/render/CCPlistValues.h"

#include <climits>
#include <cstdlib>

#include "engine/core/CCArray.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCString.h"

namespace {

const std::string kEmpty;

const CCString* stringAt(const CCDictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<const CCString*>(dictionary->objectForKey(key)) : nullptr;
}

}  // namespace

const std::string& plistText(const CCDictionary* dictionary, const char* key) {
    const CCString* value = stringAt(dictionary, key);
    // The reference points into the stored CCString, so it must not outlive that string.
    return value ? value->m_sString : kEmpty;
}

float plistFloat(const CCDictionary* dictionary, const char* key) {
    const std::string& text = plistText(dictionary, key);
    return text.empty() ? 0.0f : static_cast<float>(std::atof(text.c_str()));
}

int plistInt(const CCDictionary* dictionary, const char* key) {
    const long value = std::strtol(plistText(dictionary, key).c_str(), nullptr, 10);
    // Where long has 64 bits, "3000000000" gets here as 3000000000 and becomes 2147483647 instead
    // of wrapping in the cast.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool plistBool(const CCDictionary* dictionary, const char* key) {
    const std::string& text = plistText(dictionary, key);
    // The match is exact: "False", "no" and "0.0" read as true.
    return !(text.empty() || text == "0" || text == "false");
}

CCDictionary* plistDictionary(const CCDictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<CCDictionary*>(dictionary->objectForKey(key)) : nullptr;
}

CCArray* plistArray(const CCDictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<CCArray*>(dictionary->objectForKey(key)) : nullptr;
}

const char* plistString(CCObject* value) {
    auto* text = dynamic_cast<CCString*>(value);
    return text ? text->getCString() : nullptr;
}
