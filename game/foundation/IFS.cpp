/*
 * Reads whole files through the engine's file utilities and holds the process-wide choice of
 * default file system, a plain pointer that is not deleted here.
 */
#include "game/foundation/IFS.h"

#include <cstring>
#include <memory>

#include "engine/core/CCFileUtils.h"
#include "game/foundation/f_std_fs.h"

namespace {
IFS* s_defaultFileSystem = nullptr;

struct FileDataDeleter {
    void operator()(unsigned char* data) const { delete[] data; }
};
}  // namespace

int64_t IFS::readThroughFileUtils(void* buffer, const std::string& fullPath) {
    unsigned long length = 0;
    std::unique_ptr<unsigned char, FileDataDeleter> data(
        CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &length));
    // Only missing data counts as failure: an empty file that still yields a buffer returns 0.
    if (!data) return -1;
    if (buffer && length > 0) std::memcpy(buffer, data.get(), length);
    return static_cast<int64_t>(length);
}

IFS* defaultFileSystem() {
    return s_defaultFileSystem ? s_defaultFileSystem : f_std_fs::instance();
}

void setDefaultFileSystem(IFS* fileSystem) {
    s_defaultFileSystem = fileSystem;
}
