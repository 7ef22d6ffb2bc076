// Any bytes as the settings file "UserDefault.xml": the store must open it (keeping what it
// can read, setting a damaged file aside), answer reads, take a write and save it again.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core/CCUserDefault.h"
#include "tests/support/FileSandbox.h"

namespace {
// The store syncs every save to the disk, as a player's settings must be; over thousands of
// inputs the syncs would take most of the run. The sandbox goes to memory (tmpfs) where a sync
// costs nothing, when the system has one.
FileSandbox* sandboxInMemory() {
    struct stat info;
    if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
    return new FileSandbox();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FileSandbox* sandbox = sandboxInMemory();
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
