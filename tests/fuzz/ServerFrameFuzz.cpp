// A server frame as the receive thread sees it once the two lengths are read: the inflated
// length, then the LZO data. The frame is inflated, walked message by message and every
// message handed to the dispatcher, whose handlers demand exact and minimum sizes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/foundation/LzoCodec.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsgBlock.h"
#include "game/foundation/NetReader.h"

namespace {

// Inflated frames larger than this are refused, as the client refuses them.
constexpr uint32_t kMaxInflated = 64 * 1024;

struct Handlers {
    void exact(const NetMsg& msg, int) {
        NetReader r(msg);
        uint32_t value = 0;
        r.u32At(8, value);
        sink += value;
    }
    void atLeast(const NetMsg& msg, int) {
        NetReader r(msg);
        char text[32];
        r.textAt(8, text);
        sink += static_cast<uint32_t>(std::strlen(text));
    }
    uint32_t sink = 0;
};

Handlers& handlers() {
    static Handlers* h = [] {
        auto* made = new Handlers();
        NetDispatcher::instance()->subscribe("ABCD", made, &Handlers::exact, NetMsgSize::exactly(12));
        NetDispatcher::instance()->subscribe("NET_SIS_fuzz", made, &Handlers::atLeast,
                                             NetMsgSize::atLeast(40));
        return made;
    }();
    return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    handlers();
    if (size < 4) return 0;
    uint32_t inflated = 0;
    std::memcpy(&inflated, data, 4);
    if (inflated == 0 || inflated > kMaxInflated) return 0;

    std::vector<uint8_t> output(inflated);
    CodecRequest request;
    request.input = data + 4;
    request.inputLength = static_cast<uint32_t>(size - 4);
    request.output = output.data();
    request.outputCapacity = inflated;
    static LzoCodec codec;
    codec.run(request);
    if (!request.ok || request.outputLength != inflated) return 0;

    NetMsgBlock block(output.data(), inflated);
    block.walk([](const uint8_t* message, uint32_t length) {
        NetDispatcher::instance()->dispatch(message, length, 0);
        return true;
    });
    return 0;
}
