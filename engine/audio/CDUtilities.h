#pragma once
#include <string>

// Path helpers of the audio module.
class CDUtilities {
public:
    // An absolute path as it is; otherwise the last component looked up in the bundle, in the
    // directory the other components name: the bundle's file when it exists, else the path.
    static std::string fullPathFromRelativePath(const std::string& path);
};
