#pragma once
#include <string>

// Whether the text ends with the suffix, exactly or ignoring ASCII case. An empty suffix is a
// programming error (traps).
bool endsWith(const std::string& text, const std::string& suffix, bool caseSensitive);
