#pragma once
#include <string>
#include <vector>

#include "tests/engine/render/GLRenderTest.h"
#include "tests/support/FileSandbox.h"

class CCImage;
class CCTexture2D;

// A texture test: a fresh GL context, an autorelease pool and a file sandbox whose bundle
// holds the test's files. The texture cache is purged and the class-wide texture settings are
// put back at the end.
class TextureTest : public GLRenderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes to the bundle and answers the file's full path.
    std::string bundleFile(const std::string& name, const std::string& bytes) const;
    // Draws the texture over the whole surface (cleared to transparent black first) with the
    // textured program and answers the pixel at (x, y), origin bottom left; texture row 0 lies
    // at the bottom.
    Rgba drawnAt(const CCTexture2D* texture, int x, int y) const;
    // A raw image of RGBA pixels, rows from the top; the caller releases it.
    static CCImage* rawImage(int width, int height, const std::vector<Rgba>& pixels,
                             int bitsPerComponent = 8);

    FileSandbox m_sandbox;
};
