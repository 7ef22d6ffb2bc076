#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/NetMsg.h"

// Reads the fields of a message, little-endian, at the offsets its layout gives. Every read
// checks that the field lies inside the message and answers false (leaving the output as it
// was) when it does not, so a short message can never be read past its end. Texts are read
// from fixed-size arrays: bounded by the array, cut at the first zero byte.
class NetReader {
public:
    explicit NetReader(const NetMsg& msg) : m_bytes(msg.bytes()), m_size(msg.size()) {}
    NetReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    size_t size() const { return m_size; }

    bool u8At(size_t offset, uint8_t& out) const;
    bool i8At(size_t offset, int8_t& out) const;
    bool u16At(size_t offset, uint16_t& out) const;
    bool i16At(size_t offset, int16_t& out) const;
    // Inline: every received message's header is read through it.
    bool u32At(size_t offset, uint32_t& out) const {
        if (!holds(offset, 4)) return false;
        const uint8_t* p = m_bytes + offset;
        out = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        return true;
    }
    bool i32At(size_t offset, int32_t& out) const;
    bool u64At(size_t offset, uint64_t& out) const;
    bool i64At(size_t offset, int64_t& out) const;
    // The bytes of a width-byte text array up to its first zero byte (all of them when it has
    // none).
    bool textAt(size_t offset, size_t width, std::string& out) const;
    // The same array into a character array of its own width, always zero-terminated: a text
    // that fills the whole array loses its last byte to the terminator.
    template <size_t N>
    bool textAt(size_t offset, char (&out)[N]) const {
        static_assert(N > 0, "a text array holds at least its terminator");
        return textInto(offset, out, N);
    }
    // count raw bytes.
    bool bytesAt(size_t offset, void* out, size_t count) const;

    // True when a field of width bytes at offset lies inside the message.
    bool holds(size_t offset, size_t width) const {
        return offset <= m_size && width <= m_size - offset;
    }

private:
    uint64_t little(size_t offset, size_t width) const;
    bool textInto(size_t offset, char* out, size_t width) const;

    const uint8_t* m_bytes;
    size_t m_size;
};
