#pragma once
#include <cstdint>

// The size a handler requires of its message: exactly so many bytes (a fixed layout), or at
// least so many (a fixed part followed by counted entries that the handler checks itself).
// NetDispatcher drops a message that does not fit before any handler sees it.
struct NetMsgSize {
    static constexpr NetMsgSize exactly(uint32_t bytes) { return {bytes, true}; }
    static constexpr NetMsgSize atLeast(uint32_t bytes) { return {bytes, false}; }

    bool accepts(uint32_t size) const { return exact ? size == bytes : size >= bytes; }

    uint32_t bytes;
    bool exact;
};
