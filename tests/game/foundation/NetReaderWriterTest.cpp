/*
 * Checks the byte layout of network records from both sides. NetWriter lays fields into a
 * zero-filled record of fixed size behind an id and size header, and NetReader takes them out at
 * the same offsets. A write outside the record traps, while a read outside it answers false and
 * leaves the target alone.
 */
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

#include <gtest/gtest.h>

#include "game/foundation/hashName.h"
#include "tests/support/Traps.h"

namespace {

TEST(NetWriter, BuildsAZeroFilledRecordBehindItsHeader) {
    NetWriter w("NET_SIC_join_game", 24);
    w.u8At(8, 0xAB);
    w.u16At(9, 0x1234);
    // Offset 11 is left unwritten between the fields and must stay zero.
    w.i32At(12, -2);
    w.u64At(16, 0x0102030405060708ull);
    const std::vector<uint8_t> expected = {
        0x47, 0x0F, 0x28, 0x11, 24,   0,    0,    0,      // id, size
        0xAB, 0x34, 0x12, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,   // u8, u16, gap, i32
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};  // u64, little-endian
    EXPECT_EQ(w.bytes(), expected);
}

TEST(NetWriter, TextStaysTerminatedInItsArray) {
    NetWriter w("NAME", 16);
    // Four bytes hold three characters and the closing zero, so "abcdef" is cut to "abc"; the
    // shorter "xy" is filled up with zeros.
    w.textAt(8, 4, "abcdef");
    w.textAt(12, 4, "xy");
    const std::vector<uint8_t> body(w.bytes().begin() + 8, w.bytes().end());
    EXPECT_EQ(body, (std::vector<uint8_t>{'a', 'b', 'c', 0, 'x', 'y', 0, 0}));
}

TEST(NetWriter, AFieldOutsideTheRecordTraps) {
    // A u32 at 9 needs bytes 9 to 12, but a 12-byte record ends at 11. The text below would run to
    // 13.
    EXPECT_TRAPS({
        NetWriter w("NAME", 12);
        w.u32At(9, 1);
    });
    EXPECT_TRAPS({
        NetWriter w("NAME", 12);
        w.textAt(10, 4, "a");
    });
}

TEST(NetReader, ReadsWhatTheWriterWrote) {
    NetWriter w("NAME", 40);
    // The fields are packed without gaps, so most sit at odd offsets and alignment must not
    // matter.
    w.i8At(8, -3);
    w.i16At(9, -300);
    w.u32At(11, 0xDEADBEEF);
    w.i64At(15, -5000000000ll);
    w.textAt(23, 8, "hero");
    NetReader r(w.bytes().data(), w.size());
    int8_t i8 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    std::string text;
    ASSERT_TRUE(r.i8At(8, i8) && r.i16At(9, i16) && r.u32At(11, u32) && r.i64At(15, i64) &&
                r.textAt(23, 8, text));
    EXPECT_EQ(i8, -3);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i64, -5000000000ll);
    EXPECT_EQ(text, "hero");
}

TEST(NetReader, RefusesFieldsPastTheEnd) {
    const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    NetReader r(bytes, sizeof bytes);
    uint32_t u32 = 77;
    uint16_t u16 = 0;
    uint64_t u64 = 0;
    std::string text = "kept";
    // Bytes 7 to 10 are needed and the last is 9. The u64 at 3 and the text at 8 miss by the same
    // single byte.
    EXPECT_FALSE(r.u32At(7, u32));
    EXPECT_EQ(u32, 77u);  // left as it was
    EXPECT_FALSE(r.u64At(3, u64));
    EXPECT_FALSE(r.textAt(8, 3, text));
    EXPECT_EQ(text, "kept");
    // Adding 4 to this offset wraps to 2, so a check on the plain sum would let it through.
    EXPECT_FALSE(r.u32At(SIZE_MAX - 1, u32));  // an offset that would wrap
    EXPECT_TRUE(r.u16At(8, u16));
    EXPECT_EQ(u16, 0x0A09);
}

TEST(NetReader, TextIsBoundedByItsArrayAndTerminated) {
    const uint8_t bytes[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};  // no zero at all
    NetReader r(bytes, sizeof bytes);
    std::string text;
    // A std::string takes all four characters without needing a zero, but the char array below
    // gives its last place to the terminator and keeps "abc".
    ASSERT_TRUE(r.textAt(2, 4, text));
    EXPECT_EQ(text, "cdef");
    char array[4];
    ASSERT_TRUE(r.textAt(0, array));
    EXPECT_STREQ(array, "abc");
    // The array's size is taken as the field's width, so 16 bytes are asked of an 8-byte record
    // and refused.
    char tooWide[16];
    EXPECT_FALSE(r.textAt(0, tooWide));
}

}  // namespace
