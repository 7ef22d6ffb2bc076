#pragma once
#include <cstdint>
#include <vector>

// One call to the codec: what to do, the input and where the output goes.
struct CodecRequest {
    static constexpr int kLzo1x = 2;  // the only kind the codec handles
    static constexpr int kDecompress = 0;
    static constexpr int kCompress = 1;

    int kind = kLzo1x;
    int direction = kDecompress;
    const uint8_t* input = nullptr;
    uint32_t inputLength = 0;
    uint8_t* output = nullptr;
    uint32_t outputCapacity = 0;
    uint32_t outputLength = 0;  // set by the codec: the bytes it produced
    int ok = 0;                 // set by the codec: 1 when the library answered success
};

// The LZO1X codec behind the transport: it inflates every frame the servers send, and its
// LZO1X-1 compressor packs the frames of the loopback server. The decompressor never writes
// beyond the output capacity, and the compressor refuses an output smaller than
// compressBound of its input. One codec per thread: the compressor's work area is the codec's.
class LzoCodec {
public:
    // The most bytes LZO1X-1 can make of n input bytes.
    static constexpr uint64_t compressBound(uint32_t n) { return uint64_t{n} + n / 16 + 64 + 3; }

    // Initialises the LZO library once per process; a library whose version or type sizes do
    // not match is logged, and every request then fails.
    LzoCodec();

    // Runs a request of kind kLzo1x and sets its output length and ok; another kind is left
    // untouched.
    void run(CodecRequest& request);

private:
    void decompress(CodecRequest& request);
    void compress(CodecRequest& request);

    bool m_ready;
    std::vector<uint64_t> m_workArea;  // the compressor's dictionary, made on first use
};
