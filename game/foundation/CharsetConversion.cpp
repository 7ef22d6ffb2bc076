/*
 * Both directions pass through convert, which runs iconv over a whole buffer and returns only the
 * bytes written. The UCS-4 side is explicitly little-endian and is packed and unpacked by shifts,
 * so the host's byte order does not matter.
 */
#include "game/foundation/CharsetConversion.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kUcs4Bytes = 4;
// Most UTF-8 bytes that one code point takes.
constexpr size_t kMaxUtf8BytesPerCodePoint = 4;

// Converts the whole input, growing the output when the converter asks for room; stops at the
// first malformed or incomplete sequence, keeping what came before it.
std::vector<char> convert(const char* to, const char* from, std::vector<char> input,
                          size_t outputBytes) {
    std::vector<char> output(outputBytes + 1);
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    char* in = input.data();
    size_t inLeft = input.size();
    size_t written = 0;
    while (inLeft > 0) {
        // Recomputed each round because resize may move the buffer. iconv advances in and inLeft
        // itself, so a retry continues where the last one ran out of room.
        char* out = output.data() + written;
        size_t outLeft = output.size() - written;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        written = output.size() - outLeft;
        if (result != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) break;
        output.resize(output.size() * 2);
    }
    iconv_close(cd);
    output.resize(written);
    return output;
}

}  // namespace

std::u32string utf8ToUcs4(const char* utf8) {
    const size_t length = std::strlen(utf8);
    // A UTF-8 byte yields at most one code point, so four output bytes per input byte suffice.
    const std::vector<char> bytes =
        convert("UCS-4LE", "UTF-8", std::vector<char>(utf8, utf8 + length), length * kUcs4Bytes);
    std::u32string text;
    text.reserve(bytes.size() / kUcs4Bytes);
    for (size_t i = 0; i + kUcs4Bytes <= bytes.size(); i += kUcs4Bytes) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        // Bytes E9 00 00 00 give U+00E9. The top byte is widened to unsigned first, as shifting it
        // as an int could reach the sign bit.
        text.push_back(static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24));
    }
    return text;
}

std::string ucs4ToUtf8(const char32_t* ucs4) {
    std::vector<char> bytes;
    for (const char32_t* p = ucs4; *p != 0; ++p)
        for (size_t i = 0; i < kUcs4Bytes; ++i) bytes.push_back(static_cast<char>(*p >> (8 * i)));
    // Counted before the move below empties bytes.
    const size_t codePoints = bytes.size() / kUcs4Bytes;
    const std::vector<char> utf8 =
        convert("UTF-8", "UCS-4LE", std::move(bytes), codePoints * kMaxUtf8BytesPerCodePoint);
    return std::string(utf8.begin(), utf8.end());
}
