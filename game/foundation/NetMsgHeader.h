#pragma once
#include <cstdint>

// The 8 bytes in front of every message, both directions, little-endian: the message id
// (messageId of its name) and the size of the whole message, header included. The body's
// fields follow byte-packed; they are read and written through NetReader and NetWriter.
struct NetMsgHeader {
    static constexpr uint32_t kBytes = 8;
    static constexpr uint32_t kIdOffset = 0;
    static constexpr uint32_t kSizeOffset = 4;

    uint32_t id = 0;
    uint32_t size = 0;
};
