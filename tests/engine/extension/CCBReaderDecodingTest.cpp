/*
 * Decodes hand-made bytes of the binary layout format with CCBReader and checks the values, the
 * state of the reader and the messages for damaged input. Single codes are read one by one from a
 * reader prepared over a few bytes. Whole files are put together around a given string table and
 * read in one go, leaving the root in m_root and the output in a log string. The writer's Encoder
 * builds or confirms many of the bytes, which holds reader and writer to the same format.
 */
#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCData.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "tests/support/EngineTest.h"
#include "tools/ccb_writer/CCBWriter.h"

namespace {

class LayoutDecoding : public EngineTest {
protected:
    // A reader over the bytes, positioned at the first.
    CCBReader* readerOf(const std::string& bytes) {
        auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        reader->autorelease();
        CCData* data = dataOf(bytes);
        reader->prepare(data, nullptr);
        // The reader goes on reading these bytes after the release, so it depends on prepare
        // keeping a reference of its own.
        data->release();
        return reader;
    }

    // The caller owns the result and has to release it, as both callers here do. The array goes to
    // the CCData and is not deleted here; empty input gives an array of length zero, which new[]
    // permits.
    static CCData* dataOf(const std::string& bytes) {
        auto* copy = new unsigned char[bytes.size()];
        std::copy(bytes.begin(), bytes.end(), copy);
        return new CCData(copy, bytes.size());
    }

    // Reads the whole file with a fresh reader; answers the reader and what it logged.
    CCBReader* readWhole(const std::string& file, std::string& log) {
        auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        reader->autorelease();
        CCData* data = dataOf(file);
        ::testing::internal::CaptureStdout();
        // Null when the file is refused. The root is not retained here and the next call
        // overwrites it, so a test has to check it right after the read.
        m_root = reader->readNodeGraphFromData(data, nullptr, CCSize(10, 10), nullptr);
        log = ::testing::internal::GetCapturedStdout();
        data->release();
        return reader;
    }

    // A whole file: the header, a string table of `count` entries as given, two sequences named
    // by strings 0 and 1, and a root node whose class is string 2.
    static std::string fileWithStrings(uint32_t count, const std::string& table, int version = 3) {
        // The count and the table are written as given, without a check against each other, so a
        // test can pass a table that is cut short. A valid one needs at least three entries, since
        // strings 0, 1 and 2 are used below.
        ccbwriter::Encoder out;
        out.bytes("ibcc");
        out.unsignedInt(static_cast<uint32_t>(version));
        out.unsignedInt(count);
        out.bytes(table);
        out.unsignedInt(2);
        for (uint32_t i = 0; i < 2; ++i) {
            out.packedFloat(1);
            out.unsignedInt(i);  // name
            out.unsignedInt(i);  // id
            // Signed, because -1 says that no sequence follows; the -1 after the loop likewise
            // says that none starts by itself.
            out.signedInt(-1);
        }
        out.signedInt(-1);
        out.unsignedInt(2);
        out.unsignedInt(0);
        for (int i = 0; i < 4; ++i) out.unsignedInt(0);  // timelines, properties, children
        return out.data();
    }

    CCNode* m_root = nullptr;
};

TEST_F(LayoutDecoding, IntegersAreGammaCodesFromTheLowBitOfEachByte) {
    struct Case {
        unsigned char byte;
        int asUnsigned;
        int asSigned;
    };
    // A code is some zero bits, a one, then as many more bits as there were zeros; the value is
    // that binary number less 1. 0x06 gives 0, 1, 1 from the low bit: one zero, then binary 11, so
    // 3 - 1 = 2. Signed values alternate around zero: an even code n stands for n / 2, an odd one
    // for -(n + 1) / 2, so 3 is -2.
    const Case cases[] = {{0x01, 0, 0}, {0x02, 1, -1}, {0x06, 2, 1}, {0x04, 3, -2}};
    for (const Case& c : cases) {
        const std::string bytes = {static_cast<char>(c.byte), static_cast<char>(c.byte), 'x'};
        CCBReader* reader = readerOf(bytes);
        EXPECT_EQ(reader->readGammaInt(false), c.asUnsigned) << int(c.byte);
        EXPECT_EQ(reader->readGammaInt(true), c.asSigned) << int(c.byte);
        // Each code leaves the reader at the next byte.
        EXPECT_EQ(reader->readByte(), 'x');
        EXPECT_FALSE(reader->hasFailed());

        // Writing the same two numbers has to give back the same two bytes, each code filled up to
        // a whole byte.
        ccbwriter::Encoder out;
        out.unsignedInt(static_cast<uint32_t>(c.asUnsigned));
        out.signedInt(c.asSigned);
        EXPECT_EQ(out.data(), bytes.substr(0, 2)) << int(c.byte);
    }
}

TEST_F(LayoutDecoding, IntegersOverSeveralBytesAndTheirLimits) {
    // 7 still fits one byte: 8 is binary 1000, so three zeros and four bits. 255 needs 8 + 9 = 17
    // bits and so three bytes. The largest value also drives the signed codes to both ends of the
    // 32-bit range.
    for (uint32_t value : {7u, 255u, 256u, 65535u, 123456789u, 4294967295u}) {
        ccbwriter::Encoder out;
        out.unsignedInt(value);
        // Halving first and subtracting 1 last keeps this in range: for 4294967295 it is
        // -2147483647 - 1, the lowest 32-bit integer.
        out.signedInt(-static_cast<int32_t>(value / 2) - 1);
        out.signedInt(static_cast<int32_t>(value / 2));
        CCBReader* reader = readerOf(out.data());
        EXPECT_EQ(static_cast<uint32_t>(reader->readGammaInt(false)), value);
        EXPECT_EQ(reader->readGammaInt(true), -static_cast<int32_t>(value / 2) - 1);
        EXPECT_EQ(reader->readGammaInt(true), static_cast<int32_t>(value / 2));
        EXPECT_FALSE(reader->hasFailed()) << value;
    }
    // More than 32 zero bits cannot stand for a 32-bit value; the read fails.
    CCBReader* reader = readerOf(std::string(5, '\0') + "\x01");
    // Five zero bytes put 40 zero bits ahead of the one. The answer of 0 is also a valid value, so
    // only hasFailed tells the two apart.
    EXPECT_EQ(reader->readGammaInt(false), 0);
    EXPECT_TRUE(reader->hasFailed());
}

TEST_F(LayoutDecoding, FloatsByTheirTypeByte) {
    // The length is passed because the bytes contain zeros, at which a plain literal would end.
    // Types 0 to 3 are whole values in one byte; the four bytes of a single come lowest first, so
    // 00 00 20 41 is 0x41200000, or 10.
    CCBReader* reader = readerOf(
        std::string("\x00\x01\x02\x03\x04\x06\x05\x00\x00\x20\x41\x07\x00\x00\xc0\xbf", 16));
    EXPECT_EQ(reader->readPackedFloat(), 0.0f);
    EXPECT_EQ(reader->readPackedFloat(), 1.0f);
    EXPECT_EQ(reader->readPackedFloat(), -1.0f);
    EXPECT_EQ(reader->readPackedFloat(), 0.5f);
    EXPECT_EQ(reader->readPackedFloat(), 1.0f);   // type 4, then the signed integer 1
    EXPECT_EQ(reader->readPackedFloat(), 10.0f);  // type 5 and four bytes of a single
    EXPECT_EQ(reader->readPackedFloat(), -1.5f);  // so is any other type byte
    EXPECT_FALSE(reader->hasFailed());
    EXPECT_EQ(reader->readPackedFloat(), 0.0f);  // past the end
    EXPECT_TRUE(reader->hasFailed());
}

TEST_F(LayoutDecoding, StringsAreTheirLengthInTwoBigEndianBytesThenTheText) {
    std::string table = std::string("\x00\x05hello\x00\x00", 9);
    // The literal is split because a hex escape takes in all hex digits that follow: the C of
    // CCNode would become part of the length byte.
    table += std::string(
        "\x00\x06"
        "CCNode",
        8);
    // 256 differs from its byte-swapped reading, 1. Nothing refers to this string, but a wrong
    // length would leave the reader at the wrong place for the sequences that follow.
    table += std::string("\x01\x00", 2) + std::string(256, 'a');
    std::string log;
    CCBReader* reader = readWhole(fileWithStrings(4, table), log);
    EXPECT_NE(m_root, nullptr) << log;
    CCArray* sequences = reader->getAnimationManager()->getSequences();
    ASSERT_EQ(sequences->count(), 2u);
    EXPECT_STREQ(static_cast<CCBSequence*>(sequences->objectAtIndex(0))->getName(), "hello");
    EXPECT_STREQ(static_cast<CCBSequence*>(sequences->objectAtIndex(1))->getName(), "");
}

TEST_F(LayoutDecoding, AStringLongerThanTheRestOfTheFileFailsTheRead) {
    std::string log;
    // The third entry claims 256 bytes, while only "short" and the few bytes of the sequences and
    // the root node are left.
    readWhole(fileWithStrings(3, std::string("\x00\x02hi\x00\x00\x01\x00short", 13)), log);
    EXPECT_EQ(m_root, nullptr);
    EXPECT_NE(log.find("read past the end"), std::string::npos) << log;
}

TEST_F(LayoutDecoding, AnotherVersionIsLoggedAndRefused) {
    // Split after each length for the sake of the hex escapes: \x01a in one piece would be the
    // single byte 0x1a.
    const std::string table = std::string(
        "\x00\x01"
        "a\x00\x01"
        "b\x00\x06"
        "CCNode",
        14);
    // One version below and one above the supported 3, so older and newer files are both refused.
    for (int version : {2, 4}) {
        std::string log;
        readWhole(fileWithStrings(3, table, version), log);
        EXPECT_EQ(m_root, nullptr);
        EXPECT_NE(log.find("WARNING! Incompatible ccbi file version (file: " +
                           std::to_string(version) + " reader: 3)"),
                  std::string::npos)
            << log;
    }
    // The same table with the default version 3 is read, so the refusals above were due to the
    // version alone.
    std::string log;
    readWhole(fileWithStrings(3, table), log);
    EXPECT_NE(m_root, nullptr) << log;
    // A wrong magic, or no bytes at all, is a damaged file: refused and logged.
    std::string file = fileWithStrings(3, table);
    // Spoils the first byte of the leading "ibcc". The read is given bytes without a file name,
    // hence the empty brackets in the messages.
    file[0] = 'x';
    readWhole(file, log);
    EXPECT_EQ(m_root, nullptr);
    EXPECT_NE(log.find("Damaged layout file () at byte 0: no layout file"), std::string::npos)
        << log;
    readWhole("", log);
    EXPECT_EQ(m_root, nullptr);
    EXPECT_NE(log.find("Damaged layout file () at byte 0: an empty file"), std::string::npos)
        << log;
}

}  // namespace
