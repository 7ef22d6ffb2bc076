// A server frame as the receive thread sees it once the two lengths are read: the inflated
// length, then the LZO data. The frame is inflated, queued and popped as the transport hands
// it to the main thread, walked message by message and every message handed to the
// dispatcher. Its handlers demand exact and minimum sizes, share ids, read counted entries,
// and subscribe and unsubscribe handlers while a dispatch walks them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/foundation/LzoCodec.h"
#include "game/foundation/MessageQueue.h"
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
    // A count at 8 followed by that many u32 entries, each checked against the message.
    void counted(const NetMsg& msg, int) {
        NetReader r(msg);
        uint32_t count = 0;
        if (!r.u32At(8, count)) return;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t entry = 0;
            if (!r.u32At(12 + 4 * static_cast<uint64_t>(i), entry)) return;
            sink += entry;
        }
    }
    // Subscribes or unsubscribes the counted handler under a second name while the dispatch
    // walks the handlers of this one.
    void toggle(const NetMsg& msg, int argument) {
        NetDispatcher* dispatcher = NetDispatcher::instance();
        if (argument & 1) {
            if (!dispatcher->unsubscribe("NET_SIS_fuzz", this, &Handlers::counted))
                dispatcher->subscribe("NET_SIS_fuzz", this, &Handlers::counted,
                                      NetMsgSize::atLeast(12));
        }
        ++sink;
    }
    uint32_t sink = 0;
};

Handlers& handlers() {
    static Handlers* h = [] {
        auto* made = new Handlers();
        NetDispatcher* dispatcher = NetDispatcher::instance();
        dispatcher->subscribe("ABCD", made, &Handlers::exact, NetMsgSize::exactly(12));
        dispatcher->subscribe("ABCD", made, &Handlers::toggle, NetMsgSize::atLeast(8));
        dispatcher->subscribe("NET_SIS_fuzz", made, &Handlers::atLeast, NetMsgSize::atLeast(40));
        dispatcher->subscribe("NET_SIS_list", made, &Handlers::counted, NetMsgSize::atLeast(12));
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

    static MessageQueue received(false, false);
    if (!received.push(output.data(), inflated)) return 0;
    uint32_t length = 0;
    uint8_t* frame = received.pop(length);
    int argument = 0;
    NetMsgBlock block(frame, length);
    block.walk([&argument](const uint8_t* message, uint32_t messageLength) {
        NetDispatcher::instance()->dispatch(message, messageLength, argument++);
        return true;
    });
    received.releaseBlock(frame);
    return 0;
}
