/*
 * Takes over a byte array, counting null as size 0.
 */
#include "engine/extension/CCData.h"

CCData::CCData(unsigned char* bytes, unsigned long size)
    : m_pBytes(bytes), m_nSize(bytes ? size : 0) {}

CCData::~CCData() {
    delete[] m_pBytes;
}
