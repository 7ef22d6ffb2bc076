#pragma once
#include <cstdint>

class Config;

// The player's language: the user default "languageid" (1 Simplified Chinese, 2 English,
// 3 Vietnamese, 4 Traditional Chinese) and the stores that follow it.
class LanguageSetting {
public:
    static constexpr const char* kLanguageIdKey = "languageid";
    static constexpr const char* kFileMappingPath = "config/file_mapping.xml";
    static constexpr const char* kLayoutTextPath = "config/ccb_i18n.xml";

    // The saved language (an id outside 1..4 counts as 1) becomes the language directory, then
    // the file-name mapping, the client configuration and the layout text replacements are
    // read for it, in that order, and the tutorial's scripts are read again. A missing file
    // leaves its store empty. Answers the language id in force.
    static int32_t load();

    // The saved language id, 1 when the saved value is outside 1..4.
    static int32_t languageId();
};

// The file-name mapping ("config/file_mapping.xml", rows keyed "name") and the texts that
// replace those of the layouts ("config/ccb_i18n.xml", rows keyed "name") of the current
// language; empty until LanguageSetting::load.
Config& fileMappingConfig();
Config& layoutTextConfig();
