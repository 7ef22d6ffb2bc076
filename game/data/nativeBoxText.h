#pragma once
#include <string>

// The text of a native box (one the game raises outside its own screens, which may stand before
// any screen can be read) in the game's language: the string table's text of the key, or the
// English given while the string table lacks it (not loaded yet, or unreadable).
std::string nativeBoxText(const char* key, const char* english);
