/*
 * Serves compress and decompress requests through the LZO library, writing the outcome into the
 * request's ok and outputLength fields. Both stay 0 when the library's start-up check failed or
 * the direction is neither of the two.
 */
#include "game/foundation/LzoCodec.h"

#include <lzo/lzo1x.h>

#include "engine/core/CCCommon.h"

namespace {

bool initialiseLibrary() {
    const int result = lzo_init();
    if (result != LZO_E_OK)
        CCLog("LzoCodec: the LZO library failed its start-up check (%d)", result);
    return result == LZO_E_OK;
}

}  // namespace

LzoCodec::LzoCodec() {
    static const bool initialised = initialiseLibrary();
    m_ready = initialised;
}

void LzoCodec::run(CodecRequest& request) {
    // A request of another kind returns before its result fields are cleared, so it is left
    // untouched.
    if (request.kind != CodecRequest::kLzo1x) return;
    request.ok = 0;
    request.outputLength = 0;
    if (!m_ready) return;
    if (request.direction == CodecRequest::kDecompress)
        decompress(request);
    else if (request.direction == CodecRequest::kCompress)
        compress(request);
}

void LzoCodec::decompress(CodecRequest& request) {
    // On entry this is the room in the output buffer; the call replaces it with the bytes written.
    lzo_uint produced = request.outputCapacity;
    const int result = lzo1x_decompress_safe(request.input, request.inputLength, request.output,
                                             &produced, nullptr);
    request.outputLength = static_cast<uint32_t>(produced);
    request.ok = result == LZO_E_OK ? 1 : 0;
}

void LzoCodec::compress(CodecRequest& request) {
    // LZO1X-1 does not check its output's size: a buffer smaller than the worst case is refused.
    if (request.outputCapacity < compressBound(request.inputLength)) return;
    // The area is made once and reused. Its size rounds up: with 8-byte units, 17 bytes would take
    // (17 + 7) / 8 = 3 units.
    if (m_workArea.empty())
        m_workArea.resize((LZO1X_1_MEM_COMPRESS + sizeof(uint64_t) - 1) / sizeof(uint64_t));
    lzo_uint produced = 0;
    const int result = lzo1x_1_compress(request.input, request.inputLength, request.output,
                                        &produced, m_workArea.data());
    request.outputLength = static_cast<uint32_t>(produced);
    request.ok = result == LZO_E_OK ? 1 : 0;
}
