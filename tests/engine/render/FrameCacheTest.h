#pragma once
#include <string>

#include "tests/engine/render/GLRenderTest.h"
#include "tests/support/FileSandbox.h"
#include "tools/pack/FrameListWriter.h"

class CCTexture2D;

// A GL test with a file sandbox whose bundle holds the fixtures, and with the sprite-frame,
// animation and texture caches (and the autorelease pool) emptied before the context goes.
class FrameCacheTest : public GLRenderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the list (and its atlas) into the bundle.
    void write(const FrameListWriter& list, const std::string& plistName) const;
    std::string bundlePath(const std::string& name) const { return sandbox.bundle().file(name); }
    // Releases what the autorelease pool holds, as the end of a frame does.
    static void drainPool();
    // The colour the texture shows at texel (x, y), rows from the top of the image: the
    // texture is drawn over the whole surface, which must have the texture's size.
    Rgba texelOf(CCTexture2D* texture, int x, int y);

    FileSandbox sandbox;
};
