/*
 * Checks the gzip and CCZ inflaters by packing known bytes, writing them to a sandbox file and
 * comparing what comes back. Most cases go through one fixture helper that turns a negative length
 * into a marker string, so good and bad input are checked in the same way. The size-bound and
 * missing-file cases call the inflater directly.
 */
#include "engine/render/ZipUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <zlib.h>

#include "tests/support/EncipheredFile.h"
#include "tests/support/FileSandbox.h"
#include "tools/pack/TextureContainerFile.h"

namespace {

class ZipUtilsTest : public ::testing::Test {
protected:
    using Inflater = long (*)(const char*, unsigned char**);

    // The inflated bytes of the file written with the bytes, or "<failed>".
    std::string inflate(Inflater inflater, const std::string& bytes) {
        m_sandbox.bundle().write("packed", bytes);
        // Starts as a non-null value that is never dereferenced, so the null check on failure
        // proves that the inflater cleared the pointer itself.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        const long length = inflater(m_sandbox.bundle().file("packed").c_str(), &out);
        if (length < 0) {
            EXPECT_EQ(out, nullptr);
            return "<failed>";
        }
        // Built from the length, not from a terminator, so zero bytes and empty results survive.
        std::string result(reinterpret_cast<const char*>(out), static_cast<size_t>(length));
        std::free(out);
        return result;
    }

    // Bytes that deflate well but not to nothing: a counter pattern.
    static std::string pattern(size_t length) {
        std::string out(length, '\0');
        // The low byte of i * 7 repeats every 256 bytes, and i >> 9 changes the pattern every 512.
        // Byte 0 is 0 but byte 512 is 1, so a block that lands in the wrong place shows up.
        for (size_t i = 0; i < length; ++i) out[i] = static_cast<char>((i * 7) ^ (i >> 9));
        return out;
    }

    FileSandbox m_sandbox;
};

TEST_F(ZipUtilsTest, GzipInflatesAcrossItsGrowingBuffer) {
    // Around the sizes where the buffer grows: 512 KiB, 1.5 MiB, 3.5 MiB.
    for (size_t length :
         {size_t{0}, size_t{1000}, size_t{512} << 10, (size_t{3} << 19) + 1, size_t{5} << 20}) {
        const std::string plain = pattern(length);
        EXPECT_EQ(inflate(ZipUtils::ccInflateGZipFile, gzipFile(plain)), plain) << length;
    }
    // A file that is not gzip comes back as it lies (so an enciphered one stays enciphered).
    EXPECT_EQ(inflate(ZipUtils::ccInflateGZipFile, "plain bytes"), "plain bytes");
}

TEST_F(ZipUtilsTest, GzipInflatesTheLargestTextureAndRefusesOneByteMoreThanTheBound) {
    // Zeros, written through zlib a megabyte at a time: the largest texture (with its header)
    // comes back whole; one byte past the bound is refused.
    const auto zeros = [this](long length) {
        const std::string path = m_sandbox.bundle().file("zeros.gz");
        gzFile file = gzopen(path.c_str(), "wb1");
        const std::string megabyte(1 << 20, '\0');
        for (long left = length; left > 0;) {
            // The last step is whatever is left, which may be less than a megabyte.
            const long step = std::min<long>(left, static_cast<long>(megabyte.size()));
            gzwrite(file, megabyte.data(), static_cast<unsigned>(step));
            left -= step;
        }
        gzclose(file);
        return path;
    };
    const long texture = static_cast<long>(CCImageDecoder::kMaxDecodedBytes) + 52;
    for (long length : {texture, ZipUtils::kMaxInflatedBytes + 1}) {
        unsigned char* out = nullptr;
        const long inflated = ZipUtils::ccInflateGZipFile(zeros(length).c_str(), &out);
        std::free(out);
        // The expected value follows from the bound: a length within it comes back unchanged, and
        // the bound plus one gives -1.
        EXPECT_EQ(inflated, length <= ZipUtils::kMaxInflatedBytes ? length : -1) << length;
    }
}

TEST_F(ZipUtilsTest, GzipFailsForMissingAndCorruptFiles) {
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::ccInflateGZipFile(m_sandbox.bundle().file("none.gz").c_str(), &out), -1);
    std::string corrupt = gzipFile(pattern(100000));
    // Damages the middle of the file, inside the packed data.
    corrupt[corrupt.size() / 2] ^= 0x55;
    EXPECT_EQ(inflate(ZipUtils::ccInflateGZipFile, corrupt), "<failed>");
    std::string badCrc = gzipFile(pattern(1000));
    // A gzip file ends with a four-byte CRC and a four-byte length, so the sixth byte from the end
    // belongs to the CRC. The data still inflates, and only the checksum gives the damage away.
    badCrc[badCrc.size() - 6] ^= 0x01;
    EXPECT_EQ(inflate(ZipUtils::ccInflateGZipFile, badCrc), "<failed>");
}

TEST_F(ZipUtilsTest, CczInflatesVersionsZeroToTwoAlsoEnciphered) {
    const std::string plain = pattern(70000);
    for (uint16_t version : {0, 1, 2})
        EXPECT_EQ(inflate(ZipUtils::ccInflateCCZFile, cczFile(plain, 0, version)), plain);
    // Unlike the gzip reader, this one must decipher the file before it inflates it.
    EXPECT_EQ(
        inflate(ZipUtils::ccInflateCCZFile, encipherResource(cczFile(plain), kTestResourceKey)),
        plain);
}

TEST_F(ZipUtilsTest, CczRefusesBadHeadersAndLengthsThatDoNotMatch) {
    const std::string plain = pattern(5000);
    std::string badSignature = cczFile(plain);
    badSignature[2] = 'X';
    std::string truncated = cczFile(plain);
    // Takes away the end of the stream, so inflating runs out of input before it is finished.
    truncated.resize(truncated.size() - 10);
    // The arguments after the plain bytes are the compression type, the version and the announced
    // length. The header takes 16 bytes, so 15 cut into it and 16 leave no stream at all. The
    // announced 5001 is just one more than the 5000 bytes really packed, and 40 << 20 is about 42
    // million, beyond deflate's limit of roughly 1032 to 1 for so small a stream.
    const std::pair<const char*, std::string> cases[] = {
        {"version 3", cczFile(plain, 0, 3)},
        {"compression type 1", cczFile(plain, 1, 0)},
        {"signature", badSignature},
        {"shorter than its header", cczFile(plain).substr(0, 15)},
        {"header only", cczFile("").substr(0, 16)},
        {"announces more than it inflates to", cczFile(plain, 0, 2, 5001)},
        {"announces less than it inflates to", cczFile(plain, 0, 2, 1000)},
        {"announces more than any texture", cczFile(plain, 0, 2, 0xFFFFFFFF)},
        {"announces more than deflate can pack", cczFile(plain, 0, 2, 40 << 20)},
        {"stream cut short", truncated},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(inflate(ZipUtils::ccInflateCCZFile, bytes), "<failed>") << what;
}

}  // namespace
