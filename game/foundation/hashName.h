#pragma once
#include <cstdint>

// The 32-bit id of a zero-terminated name, bytes taken unsigned: the empty name gives
// 0xFFFFFFFF; names of one to four bytes are their bytes packed big-endian into the top of the
// word; longer names run the bytes after the fourth through the MSB-first CRC-32 of the
// polynomial 0x04C11DB7, starting from the complement of the first four. It is the message id
// of every server message, the key of configuration values and string-table texts, and a
// node tag. Pure; any thread.
uint32_t hashName(const char* name);

// The same rule where messages are built.
inline uint32_t messageId(const char* name) {
    return hashName(name);
}
