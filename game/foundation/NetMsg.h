#pragma once
#include <cstdint>

#include "game/foundation/NetMsgHeader.h"

// A received message seen in place: its bytes and its size, which NetDispatcher has checked
// against the header's size field. The bytes belong to the caller of the dispatch and live
// only while the handlers run; a handler copies what it keeps.
class NetMsg {
public:
    NetMsg(const uint8_t* bytes, const NetMsgHeader& header) : m_bytes(bytes), m_header(header) {}

    const uint8_t* bytes() const { return m_bytes; }
    uint32_t size() const { return m_header.size; }
    uint32_t id() const { return m_header.id; }

private:
    const uint8_t* m_bytes;
    NetMsgHeader m_header;
};
