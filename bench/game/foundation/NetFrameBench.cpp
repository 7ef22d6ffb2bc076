// The receive path of the game-server connection without its socket: a frame is inflated by
// the transport's codec straight into a block of the receive queue, queued, popped, split into
// messages and handed to NetDispatcher. Beside it the bare LZO1X decompression of the same frames;
// their ratio is the cost of everything around the decompressor.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include "game/foundation/LzoCodec.h"
#include "game/foundation/MessageQueue.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsgBlock.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SizeClassPool.h"
#include "tools/loopback/ServerFrame.h"

namespace {

constexpr int kFrames = 64;
constexpr int kMessagesPerFrame = 40;
const char* const kNames[] = {"NET_SIS_send_hero_info", "NET_SIS_get_player_building_data",
                              "NET_SIS_send_price_info", "NET_SIS_synchronize_time"};
// Any eight messages in a row take all eight sizes, which sum to 476, so the 40 messages of a
// frame ask for 5 * 476 = 2380 bytes whichever size the frame starts on. Each size is a multiple
// of 4 and at least 12, so each message has room for a value at byte 8.
constexpr uint32_t kSizes[] = {16, 24, 88, 40, 200, 12, 64, 32};

struct Frame {
    Bytes data;
    // Length before compression: the room both benchmarks give the decompressor, and in the
    // queue's path the exact length its result must have.
    uint32_t inflated;
};

struct Recording {
    std::vector<Frame> frames;
    int64_t inflatedBytes = 0;
    int64_t messages = 0;
};

// Frames of game-like messages: ids, counters and small values, compressed by LZO1X-1.
const Recording& recording() {
    // Built once, on the first call. Both benchmarks make a call ahead of their timed loops, so
    // compressing the frames is not measured.
    static const Recording recorded = [] {
        Recording r;
        for (int f = 0; f < kFrames; ++f) {
            Bytes plain;
            for (int m = 0; m < kMessagesPerFrame; ++m) {
                const uint32_t size = kSizes[(f + m) % 8];
                NetWriter writer(kNames[m % 4], size);
                // The value depends on the frame and the offset, not on the message: in frame 2
                // the word at byte 12 is 2012 in each message long enough to hold it.
                for (uint32_t at = 8; at + 4 <= size; at += 4) writer.u32At(at, f * 1000 + at);
                plain.insert(plain.end(), writer.bytes().begin(), writer.bytes().end());
            }
            r.frames.push_back({ServerFrame::compress(plain), static_cast<uint32_t>(plain.size())});
            r.inflatedBytes += plain.size();
            r.messages += kMessagesPerFrame;
        }
        return r;
    }();
    return recorded;
}

// Holds only while one iteration goes through every recorded frame once, since the totals are
// those of the whole recording.
void report(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * recording().inflatedBytes);
    state.SetItemsProcessed(state.iterations() * recording().messages);
}

class Sink {
public:
    Sink() {
        // Only a least length is asked for, as one name comes in several sizes: the first takes 16
        // and 200 bytes in frame 0, 24 and 12 in frame 1.
        for (const char* name : kNames)
            NetDispatcher::instance()->subscribe(name, this, &Sink::onMessage,
                                                 NetMsgSize::atLeast(NetMsgHeader::kBytes));
    }
    ~Sink() {
        for (const char* name : kNames)
            NetDispatcher::instance()->unsubscribe(name, this, &Sink::onMessage);
    }
    void onMessage(const NetMsg& msg, int) { bytes += msg.size(); }
    int64_t bytes = 0;
};

void BM_BareLzoDecompress(benchmark::State& state) {
    const Recording& r = recording();
    Bytes out(1 << 16);
    for (auto _ : state) {
        for (const Frame& frame : r.frames) {
            // In and out: the capacity goes in and the length written comes out, so it is set
            // afresh for each frame.
            lzo_uint produced = frame.inflated;
            lzo1x_decompress_safe(frame.data.data(), frame.data.size(), out.data(), &produced,
                                  nullptr);
            benchmark::DoNotOptimize(out.data());
        }
    }
    report(state);
}
BENCHMARK(BM_BareLzoDecompress);

void BM_FrameInflateAndDispatch(benchmark::State& state) {
    const Recording& r = recording();
    LzoCodec codec;
    MessageQueue received(false, false);
    Sink sink;
    for (auto _ : state) {
        for (const Frame& frame : r.frames) {
            uint8_t* out = received.reserve(frame.inflated);
            CodecRequest request;
            request.input = frame.data.data();
            request.inputLength = static_cast<uint32_t>(frame.data.size());
            request.output = out;
            request.outputCapacity = frame.inflated;
            codec.run(request);
            // The reserved block goes to exactly one of the two calls; a result of the wrong
            // length is discarded even when the codec reports success.
            if (request.ok && request.outputLength == frame.inflated)
                received.commit(out);
            else
                received.discard(out);

            uint32_t length = 0;
            uint8_t* block = received.pop(length);
            NetMsgBlock messages(block, length);
            // The dispatch runs first and its answer is dropped, so the callback returns true for
            // each message.
            messages.walk([](const uint8_t* message, uint32_t size) {
                return NetDispatcher::instance()->dispatch(message, size, 0) || true;
            });
            received.releaseBlock(block);
        }
    }
    benchmark::DoNotOptimize(sink.bytes);
    report(state);
}
BENCHMARK(BM_FrameInflateAndDispatch);

}  // namespace
