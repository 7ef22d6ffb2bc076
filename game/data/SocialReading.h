#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/SocialRecords.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"

// Reading the social replies' records. Every count and length comes from the server, so each
// record is checked, in 64 bits, to lie inside the message before it is read.
namespace social_reading {

// The n bytes at offset, which the caller has checked lie inside the message, up to the first
// zero byte.
std::string textOf(const NetReader& r, size_t offset, size_t n);

// A chat text of n bytes at offset, which the caller has checked lie inside the message: up to
// the first zero byte and at most maxBytes, the longest the game sends, cut at a whole UTF-8
// character (logged). A longer text never came from a player; it is neither kept nor drawn at
// its length.
std::string chatTextOf(const NetReader& r, size_t offset, size_t n, size_t maxBytes);

// The bytes a variable record's text occupies: an empty text still takes one.
inline uint64_t textSpan(uint32_t n) {
    return std::max<uint64_t>(n, 1);
}

// Whether the message holds `end` bytes; logged under the message's name and refused
// (NetMsg::refuse) when it does not.
bool fits(const NetMsg& msg, uint64_t end, const char* name);

// The shown hero at offset: type id, quality, star count, elite flag.
ShownHero readHero(const NetReader& r, size_t at);

// Reads count records from offset at on, each a fixed part of `fixed` bytes whose u32 at
// lengthAt gives the length of the text that follows it: read(reader, start, length) makes each
// into the list. False, logged, as soon as a record does not lie inside the message.
template <class Record, class Read>
bool readTextRecords(const NetMsg& msg, const char* name, uint64_t at, uint32_t count,
                     uint64_t fixed, uint64_t lengthAt, std::vector<Record>& into, Read read) {
    const NetReader r(msg);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!fits(msg, at + fixed, name)) return false;
        r.u32At(static_cast<size_t>(at + lengthAt), length);
        if (!fits(msg, at + fixed + textSpan(length), name)) return false;
        into.push_back(read(r, static_cast<size_t>(at), length));
        at += fixed + textSpan(length);
    }
    return true;
}

// The player records of a reply whose count stands at +8 and whose records start at +12: id,
// name (to its first zero within 32 bytes), shown hero, signature length n and signature (to
// its first zero within n and at most SocialStore's longest signature), 47 + max(n, 1) bytes
// each. False, logged, when a record does not fit; the list is then incomplete.
bool readPlayerRecords(const NetMsg& msg, const char* name, uint32_t count,
                       std::vector<FriendRecord>& into);

}  // namespace social_reading
