/*
 * Puts the writable directory before the path and reads the file there.
 */
#include "game/foundation/f_writeable_fs.h"

#include "engine/core/CCFileUtils.h"

int64_t f_writeable_fs::read(void* buffer, const char* path) {
    return readThroughFileUtils(buffer, CCFileUtils::sharedFileUtils()->getWriteablePath() + path);
}
