/*
 * Builds enciphered resource files in memory for tests. encipherResource enciphers a copy of the
 * plain bytes and appends the trailer, and withStoredLength overwrites the length in a trailer
 * made that way.
 */
#include "tests/support/EncipheredFile.h"

#include "engine/core/CCBlowfish.h"
#include "engine/core/CCFileUtils.h"

namespace {
void putLittleEndian(uint32_t value, char* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
}
}  // namespace

std::string encipherResource(const std::string& plain, const std::string& keyText) {
    const CCBlowfish cipher(reinterpret_cast<const unsigned char*>(keyText.c_str()),
                            keyText.size() + 1);
    std::string file = plain;
    // The division rounds down: with 8-byte blocks, 21 plain bytes give 2 blocks and the last 5
    // bytes stay as they are.
    cipher.encipherBlocks(reinterpret_cast<unsigned char*>(file.data()),
                          file.size() / CCBlowfish::kBlockBytes);
    char trailer[CCFileUtils::kTrailerBytes];
    putLittleEndian(static_cast<uint32_t>(plain.size()), trailer);
    putLittleEndian(CCFileUtils::kTrailerTag, trailer + 4);
    return file.append(trailer, sizeof trailer);
}

std::string withStoredLength(std::string enciphered, uint32_t plainLength) {
    // The text must hold at least a whole trailer, or this index wraps below zero.
    putLittleEndian(plainLength, &enciphered[enciphered.size() - CCFileUtils::kTrailerBytes]);
    return enciphered;
}
