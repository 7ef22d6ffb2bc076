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

    // A handler that finds the body other than its layout says (a count past its end, a field
    // out of its range), or one it cannot apply to the request that waits for it (a result for
    // another pool than the draw's), refuses the message, so that NetDispatcher reports it as one
    // that did not fit: a request waiting for it then ends as an unanswered one.
    void refuse() const { m_refused = true; }
    bool refused() const { return m_refused; }

private:
    const uint8_t* m_bytes;
    NetMsgHeader m_header;
    mutable bool m_refused = false;  // set by a handler while the message is dispatched
};
