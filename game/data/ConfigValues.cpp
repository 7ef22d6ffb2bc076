#include "game/data/ConfigValues.h"

#include <cstring>

namespace {

// The table's smallest size, in slots.
constexpr size_t kFirstSlots = 64;

}  // namespace

void ConfigValues::reserve(size_t count) {
    size_t slots = m_slots.empty() ? kFirstSlots : m_slots.size();
    while ((m_used + count) * 8 > slots * 5) slots *= 2;
    if (slots != m_slots.size()) rehash(slots);
}

void ConfigValues::insert(uint32_t hash, const char* text, size_t length) {
    reserve(1);
    const size_t mask = m_slots.size() - 1;
    size_t i = slotOf(hash);
    for (; m_slots[i].text; i = (i + 1) & mask) {
        if (m_slots[i].hash == hash) return;
    }
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    m_slots[i] = {hash, copy};
    ++m_used;
}

const char* ConfigValues::find(uint32_t hash) const {
    if (m_slots.empty()) return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = slotOf(hash); m_slots[i].text; i = (i + 1) & mask) {
        if (m_slots[i].hash == hash) return m_slots[i].text;
    }
    return nullptr;
}

void ConfigValues::clear() {
    for (const Slot& slot : m_slots) delete[] slot.text;
    std::vector<Slot>().swap(m_slots);
    m_used = 0;
}

ConfigValues::~ConfigValues() {
    clear();
}

// Key hashes are CRCs, and the CRCs of keys that differ in a few bytes differ in a few fixed
// bit patterns: taken as they are they crowd into runs of slots. A full avalanche of the hash
// spreads them.
size_t ConfigValues::slotOf(uint32_t hash) const {
    uint32_t x = hash;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x & (m_slots.size() - 1);
}

void ConfigValues::rehash(size_t slotCount) {
    std::vector<Slot> old(slotCount, Slot{0, nullptr});
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& moved : old) {
        if (!moved.text) continue;
        size_t i = slotOf(moved.hash);
        while (m_slots[i].text) i = (i + 1) & mask;
        m_slots[i] = moved;
    }
}
