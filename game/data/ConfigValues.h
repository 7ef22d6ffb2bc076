#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The values of a configuration store: texts by 32-bit key hash, where the first text stored
// under a hash stays. An open-addressed table of (hash, text) slots, at most 5/8 full: one
// probe or two find a value where a tree of nodes walked some sixteen. Each text is a small
// allocation of its own that never moves, so a pointer to it stays valid until clear() or
// destruction, however many values are stored after it. (One block for many texts would be
// fewer allocations, but freeing a large block lets the C library hand the top of its heap
// back to the system, and the next file read faults all of it in again.)
class ConfigValues {
public:
    ConfigValues() = default;
    ~ConfigValues();
    ConfigValues(const ConfigValues&) = delete;
    ConfigValues& operator=(const ConfigValues&) = delete;

    // Makes room for `count` more values, so that storing them never grows the table.
    void reserve(size_t count);
    // Stores a copy of the `length` bytes at `text` (and a zero after them) under the hash,
    // unless the hash already has a text.
    void insert(uint32_t hash, const char* text, size_t length);
    // The zero-terminated text under the hash; null when there is none.
    const char* find(uint32_t hash) const;
    // Empties the table and releases its memory.
    void clear();

private:
    // text is null in an empty slot.
    struct Slot {
        uint32_t hash;
        const char* text;
    };

    size_t slotOf(uint32_t hash) const;
    void rehash(size_t slotCount);

    std::vector<Slot> m_slots;  // a power of two of them, or none
    size_t m_used = 0;
};
