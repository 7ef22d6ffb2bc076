#pragma once
#include <string>

#include "engine/core/CCObject.h"

// A byte string object (UTF-8 by convention) with the C library's conversions.
class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const char* text) : m_sString(text) {}
    explicit CCString(const std::string& text) : m_sString(text) {}

    static CCString* create(const std::string& text);
    // The bytes up to the first NUL or the length, whichever comes first; null for null data.
    static CCString* createWithData(const unsigned char* data, unsigned long length);
    // The whole file read through the file utilities (deciphered when enciphered), as
    // createWithData; null when the file cannot be read.
    static CCString* createWithContentsOfFile(const char* path);

    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }
    // Leading blanks skipped, stops at the first non-digit; 0 for the empty text.
    int intValue() const;
    float floatValue() const;
    // False only for the empty text, "0" and "false".
    bool boolValue() const;
    int compare(const char* text) const;

    bool isEqual(const CCObject* other) override;
    CCObject* copyWithZone(CCZone* zone) override;

    std::string m_sString;
};
