#pragma once
#include "engine/core/CCObject.h"

// The bytes of one file and their count. Owns the bytes (allocated with new[]) and frees them.
class CCData : public CCObject {
public:
    // Takes the bytes over; null bytes make an empty object.
    CCData(unsigned char* bytes, unsigned long size);
    ~CCData() override;
    CCData(const CCData&) = delete;
    CCData& operator=(const CCData&) = delete;

    unsigned char* getBytes() const { return m_pBytes; }
    unsigned long getSize() const { return m_nSize; }

private:
    unsigned char* m_pBytes;
    unsigned long m_nSize;
};
