/*
 * Refuses every file by returning false without reading the path.
 */
#include "engine/render/CCTextureETC.h"

bool CCTextureETC::initWithFile(const char* path) {
    return false;
}
