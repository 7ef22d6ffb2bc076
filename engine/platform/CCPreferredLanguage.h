#pragma once
#include <string>

// The language code (lower case, "zh", "en", …) of the user's first preferred language, read
// from the environment's locale: the first entry of LANGUAGE, else LC_ALL, LC_MESSAGES, LANG.
// The code is what stands before the territory, script, encoding or modifier ("zh_TW.UTF-8",
// "zh-Hant" and "zh" all give "zh"). The C and POSIX locales, and no locale at all, give "en".
std::string CCPreferredLanguage();
