// Any bytes as a texture file: as a plain PVR, as a CCZ container and as an image for the
// platform decoder (PNG, JPEG, TIFF). Lengths in the headers must never take a reader or an
// upload outside the file's bytes, nor make it allocate without bound.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/CCFileUtils.h"
#include "engine/platform/CCImageDecoder.h"
#include "engine/render/CCTexture2D.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"

namespace {
void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GLTestContext* context = new GLTestContext();
    static FileSandbox* sandbox = [] {
        CCFileUtils::setPopupNotify(false);
        return new FileSandbox();
    }();
    if (!context->ok()) __builtin_trap();
    for (const char* name : {"fuzz.pvr", "fuzz.pvr.ccz"}) {
        const std::string path = sandbox->bundle().file(name);
        write(path, data, size);
        auto* texture = new CCTexture2D();
        texture->initWithPVRFile(path.c_str());
        texture->release();
    }
    CCDecodedImage image;
    CCImageDecoder::decode(data, size, image);
    return 0;
}
