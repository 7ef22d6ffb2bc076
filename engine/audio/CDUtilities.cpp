/*
 * Resolves a relative path against the bundle directory, and returns it unchanged when no regular
 * file is found there.
 */
#include "engine/audio/CDUtilities.h"

#include <sys/stat.h>

#include "engine/platform/CCPlatformDirectories.h"

std::string CDUtilities::fullPathFromRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    const std::string candidate = CCPlatformDirectories::bundleDirectory() + path;
    struct stat info;
    return ::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? candidate : path;
}
