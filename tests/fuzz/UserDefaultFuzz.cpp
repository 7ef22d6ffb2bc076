// Any bytes as the settings file "UserDefault.xml": the store must open it (keeping what it
// can read, setting a damaged file aside), answer reads, take a write and save it again.
#include <cstdint>
#include <fstream>

#include "engine/core/CCUserDefault.h"
#include "tests/support/FileSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FileSandbox* sandbox = new FileSandbox();
    {
        std::ofstream out(sandbox->writable().file(CCUserDefault::kFileName),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    if (store) {
        store->getStringForKey("AccountName");
        store->getIntegerForKey("server_id");
        store->getBoolForKey("enable_music", true);
        store->setStringForKey("language", "en");
        store->flush();
    }
    CCUserDefault::purgeSharedUserDefault();
    return 0;
}
