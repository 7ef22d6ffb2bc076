/*
 * Keeps the paths given to write() and path() under the sandbox bundle's "data" directory, which
 * the constructor creates through a placeholder file and then makes the shared file utilities'
 * resource directory.
 */
#include "tests/game/ui/ResourceSandbox.h"

#include "engine/core/CCFileUtils.h"
#include "game/foundation/IFS.h"

ResourceSandbox::ResourceSandbox() {
    m_sandbox.bundle().write("data/.keep", "");
    CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
    setDefaultFileSystem(nullptr);
}

ResourceSandbox::~ResourceSandbox() {
    setDefaultFileSystem(nullptr);
}

void ResourceSandbox::write(const std::string& path, const std::string& bytes) const {
    m_sandbox.bundle().write("data/" + path, bytes);
}

std::string ResourceSandbox::path(const std::string& path) const {
    return m_sandbox.bundle().file("data/" + path);
}
