/*
 * Runs LzoCodec through CodecRequest records, which carry the direction, both buffers and the
 * result fields. One group of tests makes a round trip: sample bytes are compressed, then inflated
 * and compared. The others check refusals: too little output room, data that is not a valid
 * stream, and a request of another kind.
 */
#include "game/foundation/LzoCodec.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The request only borrows both vectors, so they must outlive the run and keep their storage. Size
// `output` beforehand, because its size becomes the capacity.
CodecRequest request(int direction, const Bytes& input, Bytes& output) {
    CodecRequest r;
    r.direction = direction;
    r.input = input.data();
    r.inputLength = static_cast<uint32_t>(input.size());
    r.output = output.data();
    r.outputCapacity = static_cast<uint32_t>(output.size());
    return r;
}

Bytes sample() {
    Bytes bytes;
    // The values repeat every 13 bytes and shift up by one every 700, so the data compresses well
    // and stays between 0 and 19.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<uint8_t>(i % 13 + (i / 700)));
    return bytes;
}

Bytes compressed(const Bytes& plain) {
    LzoCodec codec;
    // Compression needs the worst-case room up front; the vector is cut to the length really
    // produced afterwards.
    Bytes packed(LzoCodec::compressBound(static_cast<uint32_t>(plain.size())));
    CodecRequest r = request(CodecRequest::kCompress, plain, packed);
    codec.run(r);
    EXPECT_EQ(r.ok, 1);
    packed.resize(r.outputLength);
    return packed;
}

TEST(LzoCodec, InflatesWhatItCompressed) {
    const Bytes plain = sample();
    const Bytes packed = compressed(plain);
    EXPECT_LT(packed.size(), plain.size());
    Bytes out(plain.size());
    LzoCodec codec;
    CodecRequest r = request(CodecRequest::kDecompress, packed, out);
    codec.run(r);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.outputLength, plain.size());
    EXPECT_EQ(out, plain);
}

TEST(LzoCodec, NeverWritesPastTheOutputCapacity) {
    const Bytes plain = sample();
    const Bytes packed = compressed(plain);
    // 0xEE cannot occur in the sample, so any byte written beyond the capacity shows. With 5000
    // plain bytes the capacity is 4999, and indexes 4999 to 5015 must stay untouched.
    Bytes out(plain.size() + 16, 0xEE);
    LzoCodec codec;
    CodecRequest r = request(CodecRequest::kDecompress, packed, out);
    r.outputCapacity = static_cast<uint32_t>(plain.size() - 1);
    codec.run(r);
    EXPECT_EQ(r.ok, 0);
    EXPECT_LE(r.outputLength, plain.size() - 1);
    for (size_t i = plain.size() - 1; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << i;
}

TEST(LzoCodec, RejectsDataThatIsNotLzo1x) {
    const Bytes garbage(64, 0xFF);
    Bytes out(4096);
    LzoCodec codec;
    CodecRequest r = request(CodecRequest::kDecompress, garbage, out);
    codec.run(r);
    EXPECT_EQ(r.ok, 0);
}

TEST(LzoCodec, RefusesACompressionBufferBelowTheWorstCase) {
    const Bytes plain = sample();
    // One byte under the bound is refused outright, even though this sample would compress to far
    // less.
    Bytes out(LzoCodec::compressBound(static_cast<uint32_t>(plain.size())) - 1);
    LzoCodec codec;
    CodecRequest r = request(CodecRequest::kCompress, plain, out);
    codec.run(r);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.outputLength, 0u);
}

TEST(LzoCodec, LeavesOtherKindsUntouched) {
    const Bytes plain = sample();
    Bytes out(10);
    LzoCodec codec;
    CodecRequest r = request(CodecRequest::kDecompress, plain, out);
    r.kind = 1;
    // Arbitrary marks: if the codec wrote any result for this kind, one of them would change.
    r.ok = 7;
    r.outputLength = 3;
    codec.run(r);
    EXPECT_EQ(r.ok, 7);
    EXPECT_EQ(r.outputLength, 3u);
}

}  // namespace
