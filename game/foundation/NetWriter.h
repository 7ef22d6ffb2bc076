#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Builds one request: a zero-filled record of the message's size whose header already holds
// the id (messageId of the name) and the size; the sender writes the body's fields,
// little-endian, at the offsets of the layout and hands bytes() to the session. A field outside
// the record is a programming error and traps.
class NetWriter {
public:
    NetWriter(const char* name, uint32_t size);

    void u8At(size_t offset, uint8_t value);
    void i8At(size_t offset, int8_t value) { u8At(offset, static_cast<uint8_t>(value)); }
    void u16At(size_t offset, uint16_t value);
    void i16At(size_t offset, int16_t value) { u16At(offset, static_cast<uint16_t>(value)); }
    void u32At(size_t offset, uint32_t value);
    void i32At(size_t offset, int32_t value) { u32At(offset, static_cast<uint32_t>(value)); }
    void u64At(size_t offset, uint64_t value);
    void i64At(size_t offset, int64_t value) { u64At(offset, static_cast<uint64_t>(value)); }
    // A text into a width-byte array: at most width - 1 bytes, so it stays zero-terminated.
    void textAt(size_t offset, size_t width, const std::string& text);
    // A text into a fixed character field: cut at the width, the rest zero-filled, so that a
    // text of exactly the width fills it without a terminating zero (the account messages'
    // names).
    void fieldAt(size_t offset, size_t width, const std::string& text);
    void bytesAt(size_t offset, const void* data, size_t count);

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    uint32_t size() const { return static_cast<uint32_t>(m_bytes.size()); }

private:
    void little(size_t offset, uint64_t value, size_t width);
    void require(size_t offset, size_t width) const;

    std::vector<uint8_t> m_bytes;
};
