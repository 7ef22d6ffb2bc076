/*
 * Turns the bytes at an offset into integers, texts or raw copies. Wider integers are built by
 * shifts, so neither the host's byte order nor the field's alignment matters. Each read asks holds
 * before it touches a byte, the signed ones by way of the unsigned read of their width, whose bits
 * they convert.
 */
#include "game/foundation/NetReader.h"

#include <cstring>

// Checks no bounds: the caller asks holds first and keeps width to 8 or less. The bytes 34 12 give
// 0x34 | 0x12 << 8 = 0x1234.
uint64_t NetReader::little(size_t offset, size_t width) const {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= uint64_t{m_bytes[offset + i]} << (8 * i);
    return value;
}

bool NetReader::u8At(size_t offset, uint8_t& out) const {
    if (!holds(offset, 1)) return false;
    out = m_bytes[offset];
    return true;
}

bool NetReader::i8At(size_t offset, int8_t& out) const {
    uint8_t raw;
    if (!u8At(offset, raw)) return false;
    out = static_cast<int8_t>(raw);
    return true;
}

bool NetReader::u16At(size_t offset, uint16_t& out) const {
    if (!holds(offset, 2)) return false;
    out = static_cast<uint16_t>(little(offset, 2));
    return true;
}

bool NetReader::i16At(size_t offset, int16_t& out) const {
    uint16_t raw;
    if (!u16At(offset, raw)) return false;
    out = static_cast<int16_t>(raw);
    return true;
}

bool NetReader::i32At(size_t offset, int32_t& out) const {
    uint32_t raw;
    if (!u32At(offset, raw)) return false;
    out = static_cast<int32_t>(raw);
    return true;
}

bool NetReader::u64At(size_t offset, uint64_t& out) const {
    if (!holds(offset, 8)) return false;
    out = little(offset, 8);
    return true;
}

bool NetReader::i64At(size_t offset, int64_t& out) const {
    uint64_t raw;
    if (!u64At(offset, raw)) return false;
    out = static_cast<int64_t>(raw);
    return true;
}

bool NetReader::textAt(size_t offset, size_t width, std::string& out) const {
    if (!holds(offset, width)) return false;
    const char* text = reinterpret_cast<const char*>(m_bytes + offset);
    out.assign(text, strnlen(text, width));
    return true;
}

bool NetReader::textInto(size_t offset, char* out, size_t width) const {
    if (!holds(offset, width)) return false;
    const char* text = reinterpret_cast<const char*>(m_bytes + offset);
    // Searching one byte less leaves room for the terminator: ABCD in an array of 4 comes out as
    // ABC. A width of 0 would wrap here, which the static_assert in textAt rules out.
    const size_t length = strnlen(text, width - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
    return true;
}

bool NetReader::bytesAt(size_t offset, void* out, size_t count) const {
    if (!holds(offset, count)) return false;
    // An empty read inside the message succeeds without handing memcpy a pointer that may be null.
    if (count > 0) std::memcpy(out, m_bytes + offset, count);
    return true;
}
