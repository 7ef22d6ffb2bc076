/*
 * Builds a message in a buffer whose size the constructor fixes, zero-filled so that bytes no
 * field covers stay zero. The header goes in first, through the same u32At as the body's fields.
 * Writes pass require before they touch the buffer, so a field outside it traps and the buffer
 * never grows.
 */
#include "game/foundation/NetWriter.h"

#include <algorithm>
#include <cstring>

#include "engine/core/CCTrap.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/hashName.h"

// The header fills bytes 0 to 7, so a size below 8 already traps here.
NetWriter::NetWriter(const char* name, uint32_t size) : m_bytes(size, 0) {
    u32At(NetMsgHeader::kIdOffset, messageId(name));
    u32At(NetMsgHeader::kSizeOffset, size);
}

void NetWriter::require(size_t offset, size_t width) const {
    // Compares with the room left because offset + width could wrap. In a message of 12 bytes,
    // offset 8 takes a width of up to 4.
    if (offset > m_bytes.size() || width > m_bytes.size() - offset)
        CC_TRAP("a message field written outside the message");
}

void NetWriter::little(size_t offset, uint64_t value, size_t width) {
    require(offset, width);
    for (size_t i = 0; i < width; ++i) m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void NetWriter::u8At(size_t offset, uint8_t value) {
    little(offset, value, 1);
}
void NetWriter::u16At(size_t offset, uint16_t value) {
    little(offset, value, 2);
}
void NetWriter::u32At(size_t offset, uint32_t value) {
    little(offset, value, 4);
}
void NetWriter::u64At(size_t offset, uint64_t value) {
    little(offset, value, 8);
}

void NetWriter::textAt(size_t offset, size_t width, const std::string& text) {
    require(offset, width);
    if (width == 0) return;
    // The last byte is kept for the terminator: ABCDE in a width of 4 becomes ABC and a zero.
    const size_t length = std::min(text.size(), width - 1);
    std::memcpy(m_bytes.data() + offset, text.data(), length);
    std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + length),
              m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + width), 0);
}

void NetWriter::fieldAt(size_t offset, size_t width, const std::string& text) {
    require(offset, width);
    // Here a text may fill the whole field and then has no terminator: ABCDE in a width of 4
    // becomes ABCD.
    const size_t length = std::min(text.size(), width);
    std::memcpy(m_bytes.data() + offset, text.data(), length);
    // Clearing the rest leaves nothing of a longer text written there before.
    std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + length),
              m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + width), 0);
}

void NetWriter::bytesAt(size_t offset, const void* data, size_t count) {
    require(offset, count);
    if (count > 0) std::memcpy(m_bytes.data() + offset, data, count);
}
