// Any bytes as a property-list file: the reader must answer a dictionary (empty when the file
// is malformed) and never read outside what it was given.
#include <cstdint>
#include <fstream>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCPropertyList.h"
#include "tests/support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDir dir;
    const std::string path = dir.file("fuzz.plist");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CCDictionary* dictionary = CCPropertyList::readDictionary(path);
    if (dictionary) dictionary->release();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
