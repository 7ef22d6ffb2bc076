/*
 * Turns messages into the compressed frames a server sends. The messages are joined into one run
 * of bytes, that run is compressed as a whole, and the two lengths go in front. The step that adds
 * the lengths takes them as given, so a caller can also build frames whose lengths don't match
 * their data.
 */
#include "tools/loopback/ServerFrame.h"

#include <cstdlib>

#include "game/foundation/LzoCodec.h"
#include "game/foundation/NetWriter.h"

namespace {

void putU32(Bytes& out, uint32_t value) {
    // Lowest byte first, whatever the host's own order: 0x0102 goes out as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

Bytes ServerFrame::compress(const Bytes& bytes) {
    LzoCodec codec;
    Bytes packed(LzoCodec::compressBound(static_cast<uint32_t>(bytes.size())));
    CodecRequest request;
    request.direction = CodecRequest::kCompress;
    request.input = bytes.data();
    request.inputLength = static_cast<uint32_t>(bytes.size());
    request.output = packed.data();
    request.outputCapacity = static_cast<uint32_t>(packed.size());
    codec.run(request);
    if (!request.ok) std::abort();  // the buffer is the worst case: the compressor cannot fail
    // Cuts the worst-case buffer down to the bytes written, as ofBytes takes the compressed length
    // from its size.
    packed.resize(request.outputLength);
    return packed;
}

Bytes ServerFrame::withLengths(uint32_t compressed, uint32_t inflated, const Bytes& data) {
    Bytes frame;
    putU32(frame, compressed);
    putU32(frame, inflated);
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

Bytes ServerFrame::ofBytes(const Bytes& inflated) {
    const Bytes packed = compress(inflated);
    return withLengths(static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(inflated.size()),
                       packed);
}

Bytes ServerFrame::of(const std::vector<Bytes>& messages) {
    Bytes inflated;
    for (const Bytes& m : messages) inflated.insert(inflated.end(), m.begin(), m.end());
    return ofBytes(inflated);
}

Bytes ServerFrame::message(const char* name, uint32_t size, uint8_t fill) {
    NetWriter writer(name, size);
    // The body starts after the 8 header bytes; a size of 8 leaves nothing to fill.
    for (uint32_t offset = 8; offset < size; ++offset) writer.u8At(offset, fill);
    return writer.bytes();
}
