/*
 * Resolves the program's directories from environment variables with fallbacks, and tests a
 * directory by really writing to it. A variable set to nothing counts as unset. cachesDirectory
 * returns its path even when the directory could not be created, so writeProblem is what tells a
 * caller whether files can be stored there.
 */
#include "engine/platform/CCPlatformDirectories.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/CCCommon.h"

namespace fs = std::filesystem;

namespace {
// The folder of our own under the user's cache directory.
constexpr char kApplicationFolder[] = "village_strategy";
// The file writeProblem writes and removes, with a byte that a full disk refuses.
constexpr char kProbeFile[] = ".write-probe";

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Falls back to the user database when HOME gives nothing; the result is empty when that has no
// entry either, and the cache path then starts at the root, as "/.cache".
std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}
}  // namespace

std::string CCPlatformDirectories::bundleDirectory() {
    const std::string configured = environment(kBundleVariable);
    if (!configured.empty()) return withSlash(configured);
    std::error_code error;
    // The link names the running executable whatever the working directory is; if it cannot be
    // read, the working directory stands in.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return withSlash(program.parent_path().string());
}

std::string CCPlatformDirectories::cachesDirectory() {
    std::string directory = environment(kWritableVariable);
    if (directory.empty()) {
        // The XDG base-directory rules: a relative XDG_CACHE_HOME is ignored.
        std::string cache = environment("XDG_CACHE_HOME");
        if (cache.empty() || cache.front() != '/') cache = homeDirectory() + "/.cache";
        directory = cache + "/" + kApplicationFolder;
    }
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();

    std::error_code error;
    // An existing directory keeps its permissions; only one created here is narrowed to its owner.
    if (!fs::is_directory(directory, error)) {
        fs::create_directories(directory, error);
        if (error)
            CCLog("engine: cannot create the writable directory %s: %s", directory.c_str(),
                  error.message().c_str());
        else
            fs::permissions(directory, fs::perms::owner_all, error);
    }
    return directory;
}

std::string CCPlatformDirectories::writeProblem(const std::string& directory) {
    const std::string probe = withSlash(directory) + kProbeFile;
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    int error = 0;
    // The fsync brings out errors that the system would otherwise report only after the write had
    // seemed to succeed. errno is saved at once, because close and unlink may overwrite it; the
    // first error is the one returned.
    if (::write(fd, "", 1) != 1 || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    ::unlink(probe.c_str());
    return error == 0 ? "" : std::strerror(error);
}
