/*
 * Gives typed access to a fixed byte array by assembling values byte by byte, which makes the
 * result independent of the host's byte order and of alignment. The numeric and text reads pass
 * one bounds check first.
 */
#include "game/data/PlayerRecord.h"

#include <algorithm>
#include <cstring>

namespace {

void require(size_t offset, size_t width) {
    // Compared by subtraction so that a huge width cannot wrap the sum. Offset 512 with width 4
    // just fits; offset 514 leaves 2 bytes and traps.
    if (offset > PlayerRecord::kBytes || width > PlayerRecord::kBytes - offset) __builtin_trap();
}

}  // namespace

uint32_t PlayerRecord::little(size_t offset, size_t width) const {
    require(offset, width);
    uint32_t value = 0;
    // The lowest byte comes first: 0x2C, 0x01 reads as 300.
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(m_bytes[offset + i]) << (8 * i);
    return value;
}

void PlayerRecord::setLittle(size_t offset, uint32_t value, size_t width) {
    require(offset, width);
    for (size_t i = 0; i < width; ++i) m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string PlayerRecord::textAt(size_t offset, size_t bytes) const {
    require(offset, bytes);
    const char* text = reinterpret_cast<const char*>(&m_bytes[offset]);
    // strnlen stops at the field's end, so a text that fills it without a zero byte is still read
    // correctly.
    return std::string(text, strnlen(text, bytes));
}

std::string PlayerRecord::name() const {
    return textAt(kName, kNameBytes);
}

std::string PlayerRecord::accountName() const {
    return textAt(kAccountName, kNameBytes);
}

std::string PlayerRecord::signature() const {
    return textAt(kSignature, kSignatureBytes);
}

void PlayerRecord::setName(const std::string& text) {
    const size_t length = std::min(text.size(), kNameBytes - 1);
    std::memset(&m_bytes[kName], 0, kNameBytes);
    std::memcpy(&m_bytes[kName], text.data(), length);
}

void PlayerRecord::setAccountName(const std::string& text) {
    // All 32 bytes may be used, leaving no terminator, unlike setName.
    const size_t length = std::min(text.size(), kNameBytes);
    std::memset(&m_bytes[kAccountName], 0, kNameBytes);
    std::memcpy(&m_bytes[kAccountName], text.data(), length);
}
