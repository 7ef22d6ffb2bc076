/*
 * Chooses the resource key text on each call: a well-formed environment value wins, otherwise the
 * built-in one is used. Nothing is cached.
 */
#include "engine/core/CCResourceKey.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/CCCommon.h"

namespace {
// The key this build's resources are enciphered with, unless the environment names another.
constexpr char kDefaultResourceKey[] = "{6B1F0C3A-92D4-4E7B-A15C-3F8E2D907C41}";
// The array size includes the terminating NUL, hence the extra one.
static_assert(sizeof kDefaultResourceKey == CCResourceKey::kLength + 1);

// Offsets of the hyphens inside the braces.
bool isHyphenAt(size_t i) {
    // The opening brace is at 0 and eight digits fill 1 to 8, so the first hyphen is at 9; groups
    // of four put the others at 14, 19 and 24.
    return i == 9 || i == 14 || i == 19 || i == 24;
}
}  // namespace

std::string CCResourceKey::current() {
    const char* configured = std::getenv(kEnvironmentVariable);
    // An empty variable counts as unset and is not logged.
    if (!configured || !*configured) return kDefaultResourceKey;
    if (isWellFormed(configured)) return configured;
    CCLog(
        "engine: %s is not a key of the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}; "
        "the built-in resource key stays",
        kEnvironmentVariable);
    return kDefaultResourceKey;
}

bool CCResourceKey::isWellFormed(const std::string& text) {
    // The length test comes first because front and back need a non-empty string.
    if (text.size() != kLength || text.front() != '{' || text.back() != '}') return false;
    for (size_t i = 1; i + 1 < kLength; ++i) {
        // The cast matters: isxdigit is undefined for negative char values.
        const bool ok = isHyphenAt(i) ? text[i] == '-'
                                      : std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (!ok) return false;
    }
    return true;
}
