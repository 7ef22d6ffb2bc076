/*
 * Copies the config fixtures into a fresh sandbox for each test and resets the process-wide file
 * system and language directory at both ends, so edits made through write and remove stay in the
 * copy and no setting leaks into the next test.
 */
#include "tests/game/data/ConfigSandbox.h"

#include <filesystem>

#include "engine/core/CCFileUtils.h"
#include "game/data/LanguageDirectory.h"
#include "game/foundation/IFS.h"

namespace fs = std::filesystem;

ConfigSandbox::ConfigSandbox() {
    fs::copy(CONFIG_FIXTURE_DIR, sandbox.bundle().file("data"), fs::copy_options::recursive);
    CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
    setDefaultFileSystem(nullptr);
    setLanguageDirectory(std::nullopt);
}

ConfigSandbox::~ConfigSandbox() {
    setLanguageDirectory(std::nullopt);
    setDefaultFileSystem(nullptr);
}

void ConfigSandbox::write(const std::string& path, const std::string& bytes) const {
    sandbox.bundle().write("data/" + path, bytes);
}

void ConfigSandbox::remove(const std::string& path) const {
    fs::remove(sandbox.bundle().file("data/" + path));
}
