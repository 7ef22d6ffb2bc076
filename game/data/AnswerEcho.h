#pragma once
#include <cstddef>
#include <cstdint>

class NetMsg;

// What a request's answer says back of the request, by which the door of the requests
// (PlayerState::ask) tells that request's answer from a misfit: the answer's field at `at`, of
// `bytes` bytes (1, 2 or 4, read unsigned and little-endian), holds the value the request asked
// for (a pool's kind, a hero, a chest, a player, a count), compared in the field's width. An
// echo of no bytes (the default) is an answer that carries nothing of its request: any message
// of its name answers it. A message the server also sends unasked (`news`) that says back
// another value is that news, not the answer.
struct AnswerEcho {
    size_t at = 0;
    uint8_t bytes = 0;
    uint32_t value = 0;
    bool news = false;

    static AnswerEcho u8(size_t at, uint32_t value) { return {at, 1, value, false}; }
    static AnswerEcho u16(size_t at, uint32_t value) { return {at, 2, value, false}; }
    static AnswerEcho u32(size_t at, uint32_t value) { return {at, 4, value, false}; }
    // The same echo, of a message the server also sends as news.
    AnswerEcho alsoNews() const { return {at, bytes, value, true}; }

    // Whether the message says back what was asked: always without a field; never when the
    // field lies past the message's end.
    bool saidBackBy(const NetMsg& msg) const;
    // What the message says in the field (0 when it lies past the end), for the log.
    uint32_t saidIn(const NetMsg& msg) const;
};
