/*
 * Keeps the current override directory in a function-local static, so that it exists as soon as
 * anything asks for it, and turns language ids into directory names.
 */
#include "game/data/LanguageDirectory.h"

namespace {
std::optional<std::string>& currentDirectory() {
    static std::optional<std::string> directory;
    return directory;
}

constexpr const char* kDirectories[] = {"local/zhcn/", "local/enus/", "local/vi/", "local/zhtw/"};
constexpr uint32_t kFirstLanguageId = 1;
constexpr uint32_t kLanguageCount = sizeof(kDirectories) / sizeof(kDirectories[0]);
}  // namespace

const std::optional<std::string>& languageDirectory() {
    return currentDirectory();
}

void setLanguageDirectory(std::optional<std::string> directory) {
    currentDirectory() = std::move(directory);
}

const char* languageDirectoryOf(uint32_t languageId) {
    // Id 3 gives index 2; 0 and 5 become id 1, so the index stays inside the array.
    if (languageId < kFirstLanguageId || languageId >= kFirstLanguageId + kLanguageCount)
        languageId = kFirstLanguageId;
    return kDirectories[languageId - kFirstLanguageId];
}
