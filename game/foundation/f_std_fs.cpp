#include "game/foundation/f_std_fs.h"

#include "engine/core/CCFileUtils.h"

int64_t f_std_fs::read(void* buffer, const char* path) {
    // fullPathFromRelativePath applies the alias table before it looks for the file.
    return readThroughFileUtils(buffer,
                                CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(path));
}
