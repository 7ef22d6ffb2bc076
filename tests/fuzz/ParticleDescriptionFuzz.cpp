// Any bytes as a particle description over a small good texture: the reader must answer a
// system or null, stay inside the file, never exhaust the stack and never stall, however deep
// or wide the rows are.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/nodes/CCParticleSystem3DSim.h"
#include "game/data/ParticleDescription.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/RgbaImage.h"

namespace {
FileSandbox* makeSandbox() {
    CCFileUtils::setPopupNotify(false);
    auto* sandbox = new FileSandbox();
    if (!RgbaImage(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255))
             .writePng(sandbox->bundle().file("spark.png")))
        __builtin_trap();
    return sandbox;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GLTestContext* context = new GLTestContext();
    static FileSandbox* sandbox = makeSandbox();
    if (!context->ok()) __builtin_trap();

    {
        std::ofstream out(sandbox->bundle().file("fuzz.xml"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ParticleDescription description;
    if (CCParticleSystem3DSim* system = CCParticleSystem3DSim::create("fuzz.xml", description)) {
        if (system->getTotalParticles() > kCCParticleMaxTotal) __builtin_trap();
        system->update(0.1f);
    }
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
