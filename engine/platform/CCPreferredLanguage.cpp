/*
 * Goes through the locale variables in order and returns the first language code it can extract. A
 * variable that is unset, empty or yields no code passes the turn to the next one.
 */
#include "engine/platform/CCPreferredLanguage.h"

#include <cctype>
#include <cstdlib>

namespace {
// The locale variables in the order they take precedence for the language of messages.
constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
constexpr char kDefaultLanguage[] = "en";

std::string languageOf(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // tolower is undefined for negative values, which a plain char may hold.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}
}  // namespace

std::string CCPreferredLanguage() {
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string first(value);
        first = first.substr(0, first.find(':'));  // LANGUAGE lists several, best first
        if (first.empty()) continue;
        // Ends the search, so LC_ALL=C hides LANG=de_DE. Without this test "C.UTF-8" would give
        // the code "c".
        if (first == "C" || first == "POSIX" || first.rfind("C.", 0) == 0) return kDefaultLanguage;
        const std::string code = languageOf(first);
        if (!code.empty()) return code;
    }
    return kDefaultLanguage;
}
