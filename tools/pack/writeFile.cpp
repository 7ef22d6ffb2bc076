/*
 * Replaces a file's content in one go after making its missing directories, and reports failed
 * steps as false.
 */
#include "tools/pack/writeFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

bool makeParentDirectories(const std::string& path) {
    const std::filesystem::path file(path);
    if (!file.has_parent_path()) return true;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return !error;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    if (!makeParentDirectories(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all.
    return static_cast<bool>(out.flush());
}
