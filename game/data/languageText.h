#pragma once
#include <string>

// The texts that must read in the game's language even when their string file cannot be read:
// those of the native boxes (the damaged-data box, which may stand before the string tables
// are loaded or tell of one of them, the lost-connection and idle notices, the box of a
// writable directory that takes no files, the file utilities' box of a file that cannot be
// read, the boxes' button) and the words the HUD and the panels write their figures with.
// Each of their keys has a built-in text in Chinese and in English; the English is the
// system's own word where it has one ("NONE", "Max", "Lv.", "OK").

enum class TextLanguage { kChinese, kEnglish };

// The string table's text of the key; while the table lacks it, or a string file of the
// language's own is damaged (StringTable::languageFilesRead, so that the table's text may be
// the base file's), the key's built-in text in the game's language: English in the English
// game, Chinese (the language of the base string files, which the other languages show where
// they have no file of their own) in any other. A key without a built-in text answers the
// table's text, or its placeholder.
std::string languageText(const char* key);

// The built-in text of the key in the language; null for a key without one.
const char* builtInText(const char* key, TextLanguage language);
