#pragma once
#include <cstdint>

#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetReader.h"

// The inflated bytes of one server frame: messages laid end to end, each as long as its
// header's size field says. The size fields come from the network, so the walk checks each
// against the bytes left before handing the message on: a size below the header's 8 bytes
// (0 included) or past the block's end ends the walk as malformed. Views bytes the caller owns.
class NetMsgBlock {
public:
    enum class End {
        Complete,   // every message was visited
        Stopped,    // the visitor asked to stop
        Malformed,  // a size field was wrong; offset() and badSize() say where and what
    };

    NetMsgBlock(const uint8_t* bytes, uint32_t length) : m_bytes(bytes), m_length(length) {}

    // Calls visit(message, size) for each message in order while it answers true.
    template <class Visit>
    End walk(Visit&& visit) {
        m_offset = 0;
        while (m_offset < m_length) {
            const uint32_t left = m_length - m_offset;
            const NetReader reader(m_bytes + m_offset, left);
            m_badSize = 0;
            if (!reader.u32At(NetMsgHeader::kSizeOffset, m_badSize) ||
                m_badSize < NetMsgHeader::kBytes || m_badSize > left)
                return End::Malformed;
            const uint32_t size = m_badSize;
            m_badSize = 0;
            if (!visit(m_bytes + m_offset, size)) return End::Stopped;
            m_offset += size;
        }
        return End::Complete;
    }

    uint32_t length() const { return m_length; }
    // Where the walk ended: the offset of the message it stopped at, or the length.
    uint32_t offset() const { return m_offset; }
    // The size field that made the walk malformed (0 when the header itself was cut short).
    uint32_t badSize() const { return m_badSize; }

private:
    const uint8_t* m_bytes;
    uint32_t m_length;
    uint32_t m_offset = 0;
    uint32_t m_badSize = 0;
};
