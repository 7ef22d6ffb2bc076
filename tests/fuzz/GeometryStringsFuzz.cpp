// Any text as the point, size and rectangle forms that layouts and property lists store.
#include <cstdint>
#include <string>

#include "engine/core/CCGeometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CCPointFromString(text.c_str());
    CCSizeFromString(text.c_str());
    CCRectFromString(text.c_str());
    return 0;
}
