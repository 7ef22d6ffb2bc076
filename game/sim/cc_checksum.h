#pragma once
#include <cstdint>
#include <cstring>

namespace cc_engine {

// Something the simulation state is fed into, byte by byte, in a fixed order.
class cc_checksum {
public:
    virtual ~cc_checksum() = default;
    // The checksum of everything fed so far.
    virtual uint32_t value() const = 0;
    // Feeds `length` bytes in order; a length of 0 or less feeds nothing.
    virtual void process_bytes(const void* data, int32_t length) = 0;
};

// The standard CRC-32 of zip and PNG (reflected polynomial 0xEDB88320, register starting at all
// ones, value the register's complement). A world's state arrives in many short pieces, so
// they are gathered first and folded into the register in long runs: with carry-less
// multiplication where the processor has it, else eight bytes per table step. Allocates
// nothing.
class cc_checksum_impl : public cc_checksum {
public:
    // Folds what is still gathered, then answers.
    uint32_t value() const override;
    void process_bytes(const void* data, int32_t length) override;

private:
    // Bytes gathered before they are folded; a piece at least half as long is folded directly.
    static constexpr int32_t kGatherBytes = 4096;

    void fold_gathered() const;

    mutable uint32_t m_register = 0xFFFFFFFFu;
    mutable int32_t m_gathered = 0;
    mutable unsigned char m_bytes[kGatherBytes];
};

// Every value enters a checksum in little-endian order, whatever the host's byte order.
inline void feed_u32(cc_checksum& sum, uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    sum.process_bytes(bytes, 4);
}
inline void feed_i32(cc_checksum& sum, int32_t value) {
    feed_u32(sum, static_cast<uint32_t>(value));
}
inline void feed_bool(cc_checksum& sum, bool value) {
    const unsigned char byte = value ? 1 : 0;
    sum.process_bytes(&byte, 1);
}

// Collects values in the checksum's byte order and hands them over in few calls: a world's
// checksum is taken every tick, and feeding it four bytes per virtual call would dominate.
// Whatever is collected is handed over before a nested feeder runs and when the writer ends.
class cc_checksum_writer {
public:
    explicit cc_checksum_writer(cc_checksum& sum) : m_sum(sum) {}
    ~cc_checksum_writer() { flush(); }
    cc_checksum_writer(const cc_checksum_writer&) = delete;
    cc_checksum_writer& operator=(const cc_checksum_writer&) = delete;

    void u32(uint32_t value) {
        if (m_size + 4 > kCapacity) flush();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        std::memcpy(m_bytes + m_size, &value, 4);  // the host's order is the checksum's: one store
        m_size += 4;
#else
        m_bytes[m_size++] = static_cast<unsigned char>(value);
        m_bytes[m_size++] = static_cast<unsigned char>(value >> 8);
        m_bytes[m_size++] = static_cast<unsigned char>(value >> 16);
        m_bytes[m_size++] = static_cast<unsigned char>(value >> 24);
#endif
    }
    void i32(int32_t value) {
        u32(static_cast<uint32_t>(value));
    }
    void boolean(bool value) {
        if (m_size + 1 > kCapacity) flush();
        m_bytes[m_size++] = value ? 1 : 0;
    }
    // The checksum itself, for a feeder of its own (an action, a buff); what was collected so
    // far goes first.
    cc_checksum& nested() {
        flush();
        return m_sum;
    }
    void flush() {
        if (m_size == 0) return;
        m_sum.process_bytes(m_bytes, m_size);
        m_size = 0;
    }

private:
    // Bytes collected before they are handed over; larger than any one record's feed.
    static constexpr int32_t kCapacity = 256;

    cc_checksum& m_sum;
    unsigned char m_bytes[kCapacity];
    int32_t m_size = 0;
};

}  // namespace cc_engine
