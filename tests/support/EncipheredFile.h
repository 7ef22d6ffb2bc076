#pragma once
#include <cstdint>
#include <string>

// Writes resource files in the enciphered format that the file utilities read: the plain
// bytes enciphered in whole 8-byte blocks (the last length mod 8 bytes stay plain), then the
// plain length as unsigned 32-bit little-endian, then the tag "zrwa".

// A key of the resource key's form for tests; the engine reads it from VS_RESOURCE_KEY.
constexpr char kTestResourceKey[] = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";

// The enciphered file of the plain bytes, with the key text (any length; fed to the cipher
// with its terminating zero byte, as the engine does).
std::string encipherResource(const std::string& plain, const std::string& keyText);

// The same file with another plain length in its trailer, for damaged-file cases.
std::string withStoredLength(std::string enciphered, uint32_t plainLength);
