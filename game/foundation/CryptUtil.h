#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr size_t kMd5Bytes = 16;

// The MD5 digest (RFC 1321) of a zero-terminated text's bytes.
void md5(const char* text, uint8_t out[kMd5Bytes]);
// The 32 lower-case hexadecimal digits of a digest, two per byte in order.
std::string toHex(const uint8_t digest[kMd5Bytes]);

// Digests and Base64 (RFC 4648's standard alphabet, '=' padding) over texts and byte blocks.
class CryptUtil {
public:
    // The lower-case hex MD5 of the text's bytes.
    static std::string md5(const std::string& text);
    // The Base64 text of the bytes; none for an empty block.
    static std::optional<std::string> encodeBase64(const std::vector<uint8_t>& data);
    // The bytes of a Base64 text, or none when it is malformed. Blanks, tabs, line and form
    // feeds and carriage returns are skipped; any other byte outside the alphabet, or a '=' in
    // the second place of a group that no second '=' follows, makes it malformed; other '=' are
    // passed over. Only whole decoded bytes are kept.
    static std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text);
};
