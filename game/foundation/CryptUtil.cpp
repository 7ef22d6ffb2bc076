/*
 * Digests go through OpenSSL's one-shot MD5, while Base64 is done by hand over one alphabet.
 * Encoding indexes the alphabet by 6-bit values; decoding looks characters up in the inverse
 * table, built at compile time. The free md5 stops at the first zero byte, whereas CryptUtil::md5
 * digests the whole string, zeros included.
 */
#include "game/foundation/CryptUtil.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
// Negative, so the markers cannot collide with the decoded values 0 to 63.
constexpr int kSkipped = -1;
constexpr int kInvalid = -2;
// Characters per Base64 group and the bytes it carries.
constexpr size_t kGroupChars = 4;
constexpr size_t kGroupBytes = 3;

constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    // Whatever the next two loops leave alone stays invalid. That includes '=', so decodeBase64
    // must test for it before the lookup.
    for (int& v : table) v = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (unsigned char c : {' ', '\t', '\n', '\f', '\r'}) table[c] = kSkipped;
    return table;
}

constexpr std::array<int, 256> kDecode = makeDecodeTable();

}  // namespace

void md5(const char* text, uint8_t out[kMd5Bytes]) {
    unsigned int length = 0;
    EVP_Digest(text, std::strlen(text), out, &length, EVP_md5(), nullptr);
}

std::string toHex(const uint8_t digest[kMd5Bytes]) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * kMd5Bytes);
    for (size_t i = 0; i < kMd5Bytes; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0F]);
    }
    return hex;
}

std::string CryptUtil::md5(const std::string& text) {
    uint8_t digest[kMd5Bytes];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    return toHex(digest);
}

std::optional<std::string> CryptUtil::encodeBase64(const std::vector<uint8_t>& data) {
    if (data.empty()) return std::nullopt;
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((data.size() + kGroupBytes - 1) / kGroupBytes * kGroupChars);
    for (size_t i = 0; i < data.size(); i += kGroupBytes) {
        const size_t n = std::min(kGroupBytes, data.size() - i);
        // The first byte sits on top and missing bytes count as zero: 4D 61 makes 0x4D6100, whose
        // 6-bit values 19, 22 and 4 give "TWE=".
        uint32_t group = uint32_t{data[i]} << 16;
        if (n > 1) group |= uint32_t{data[i + 1]} << 8;
        if (n > 2) group |= data[i + 2];
        text.push_back(kAlphabet[group >> 18 & 0x3F]);
        text.push_back(kAlphabet[group >> 12 & 0x3F]);
        text.push_back(n > 1 ? kAlphabet[group >> 6 & 0x3F] : kPad);
        text.push_back(n > 2 ? kAlphabet[group & 0x3F] : kPad);
    }
    return text;
}

std::optional<std::vector<uint8_t>> CryptUtil::decodeBase64(const std::string& text) {
    std::vector<uint8_t> data;
    data.reserve(text.size() / kGroupChars * kGroupBytes + kGroupBytes);
    uint32_t bits = 0;  // decoded bits not yet emitted as a byte
    int bitCount = 0;
    size_t place = 0;  // alphabet characters decoded so far
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == kPad) {
            // A group with one character and one '=' can never hold a byte. A last '=' in that
            // place is followed by nothing, so this covers the end of the text too.
            const bool nextIsPad = i + 1 < text.size() && text[i + 1] == kPad;
            // place does not move on '=', so "Q==" is rejected too: its second '=' still finds
            // place 1 and no '=' after it.
            if (place % kGroupChars == 1 && !nextIsPad) return std::nullopt;
            continue;
        }
        const int value = kDecode[c];
        if (value == kSkipped) continue;
        if (value == kInvalid) return std::nullopt;
        // At most 6 bits are waiting here, so 12 hold them and the new 6; the mask drops bits
        // already emitted. For "TW", 19 << 6 | 22 is 0x4D6, which emits 0x4D and keeps 4 bits.
        bits = (bits << 6 | static_cast<uint32_t>(value)) & 0xFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            data.push_back(static_cast<uint8_t>(bits >> bitCount));
        }
        ++place;
    }
    // Leftover bits are dropped, so "TWE" without padding decodes like "TWE=".
    return data;
}
