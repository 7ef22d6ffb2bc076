#pragma once
#include <string>

// Where this platform keeps the program's files, in place of the application bundle and the
// caches directory of a mobile system. Both answers are read from the environment on every
// call, so a test can point them at a directory of its own.
class CCPlatformDirectories {
public:
    static constexpr const char* kBundleVariable = "VS_BUNDLE_DIR";
    static constexpr const char* kWritableVariable = "VS_WRITABLE_DIR";

    // The directory that stands for the bundle: it holds the resource directory "data" and
    // the resources at the bundle's root. VS_BUNDLE_DIR when set, else the directory of the
    // running program. Ends with "/".
    static std::string bundleDirectory();

    // The writable directory: VS_WRITABLE_DIR when set, else "village_strategy" under the
    // user's XDG cache directory ($XDG_CACHE_HOME, or ~/.cache). Created (owner only) when it
    // does not exist yet. Without "/" at the end.
    static std::string cachesDirectory();

    // Why no file can be stored in the directory (the system's reason: read-only, full, not a
    // directory, ...), found by writing a small file there and removing it again; empty when
    // the directory takes files.
    static std::string writeProblem(const std::string& directory);
};
