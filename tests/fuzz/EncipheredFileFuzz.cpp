// Any bytes as a resource file: files that end in the cipher's trailer are deciphered on read,
// and the trailer's plain length must never take the reader outside the file's bytes.
#include <cstdint>
#include <fstream>

#include "engine/core/CCFileUtils.h"
#include "tests/support/FileSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FileSandbox* sandbox = [] {
        CCFileUtils::setPopupNotify(false);
        return new FileSandbox();
    }();
    const std::string path = sandbox->bundle().file("fuzz.bin");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    unsigned long length = 0;
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &length);
    if (bytes && length > size) __builtin_trap();  // a plain text longer than the file
    delete[] bytes;
    return 0;
}
