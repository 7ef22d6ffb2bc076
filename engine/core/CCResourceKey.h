#pragma once
#include <cstddef>
#include <string>

// The key text of the enciphered resource files: a GUID in braces, 38 characters
// ("{" 8-4-4-4-12 hexadecimal digits "}"). It must be the text the shipped resources were
// enciphered with: the build's own default, or the environment's VS_RESOURCE_KEY when that is
// a well-formed key (a malformed one is ignored with a log line that never shows it).
// The key is never logged or shown.
class CCResourceKey {
public:
    static constexpr size_t kLength = 38;
    static constexpr const char* kEnvironmentVariable = "VS_RESOURCE_KEY";

    static std::string current();
    static bool isWellFormed(const std::string& text);
};
