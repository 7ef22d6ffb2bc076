/*
 * Builds string objects from text, raw bytes or files, and converts them to numbers and truth
 * values. The create functions all end in create, so their results are autoreleased, while
 * copyWithZone returns one the caller owns.
 */
#include "engine/core/CCString.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/CCFileUtils.h"

CCString* CCString::create(const std::string& text) {
    auto* string = new CCString(text);
    string->autorelease();
    return string;
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length) {
    if (!data) return nullptr;
    const auto* bytes = reinterpret_cast<const char*>(data);
    // The search stays within length, so the data needs no terminator: the five bytes "ab", NUL,
    // "cd" give a size of 2.
    const void* nul = std::memchr(bytes, 0, length);
    const size_t size = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : length;
    return create(std::string(bytes, size));
}

CCString* CCString::createWithContentsOfFile(const char* path) {
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
    CCString* string = createWithData(data, size);
    // The string has its own copy of the bytes by now; for an unreadable file this deletes null,
    // which does nothing.
    delete[] data;
    return string;
}

int CCString::intValue() const {
    if (m_sString.empty()) return 0;
    return std::atoi(m_sString.c_str());
}

float CCString::floatValue() const {
    if (m_sString.empty()) return 0.0f;
    return static_cast<float>(std::atof(m_sString.c_str()));
}

bool CCString::boolValue() const {
    // The match is exact and case-sensitive, so "False", "no" and "00" are all true.
    return !(m_sString.empty() || m_sString == "0" || m_sString == "false");
}

int CCString::compare(const char* text) const {
    return std::strcmp(m_sString.c_str(), text);
}

bool CCString::isEqual(const CCObject* other) {
    // The cast yields null for a null argument or an object of another class, so both compare
    // unequal.
    const auto* string = dynamic_cast<const CCString*>(other);
    return string && string->m_sString == m_sString;
}

CCObject* CCString::copyWithZone(CCZone*) {
    return new CCString(m_sString.c_str());
}
