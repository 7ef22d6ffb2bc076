#pragma once
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Builds the frames a game server sends: u32 little-endian compressed length N, u32 inflated
// length U, then N bytes of LZO1X-1 data that inflate to U bytes of messages laid end to end;
// and the broken ones a test needs.
class ServerFrame {
public:
    // One frame holding the messages in order.
    static Bytes of(const std::vector<Bytes>& messages);
    // One frame of the given inflated bytes, whatever they hold.
    static Bytes ofBytes(const Bytes& inflated);
    // A frame with the given length fields in front of the given data, matching or not.
    static Bytes withLengths(uint32_t compressed, uint32_t inflated, const Bytes& data);
    // A message of size bytes: the header (hashName of the name, size) and the body filled with
    // the byte fill.
    static Bytes message(const char* name, uint32_t size, uint8_t fill = 0);
    // The LZO1X-1 data of some bytes.
    static Bytes compress(const Bytes& bytes);
};
