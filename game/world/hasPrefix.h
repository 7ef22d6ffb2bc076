#pragma once

// Whether the text begins with the prefix: compared with case when caseSensitive is 1, without
// it otherwise. An empty prefix is a programming error (traps).
bool hasPrefix(const char* text, const char* prefix, int caseSensitive);
