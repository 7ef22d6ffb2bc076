/*
 * Extends the GL fixture with an autorelease pool and with helpers that write bundle files, build
 * raw images and read back a drawn texture. Setup runs from the base class outwards and teardown
 * runs the other way, because textures have to go while the GL context still stands.
 */
#include "tests/engine/render/TextureTest.h"

#include "engine/core/CCAutoreleasePool.h"
#include "engine/render/CCImage.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"

void TextureTest::SetUp() {
    GLRenderTest::SetUp();
    CCPoolManager::sharedPoolManager()->push();
}

void TextureTest::TearDown() {
    // The cache lets go of its textures first, then the pools release what was autoreleased, and
    // the base class comes last.
    CCTextureCache::purgeSharedTextureCache();
    CCPoolManager::purgePoolManager();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
    CCTexture2D::setPVRMipmapShift(0);
    CCTexture2D::PVRImagesHavePremultipliedAlpha(false);
    GLRenderTest::TearDown();
}

std::string TextureTest::bundleFile(const std::string& name, const std::string& bytes) const {
    m_sandbox.bundle().write(name, bytes);
    return m_sandbox.bundle().file(name);
}

Rgba TextureTest::drawnAt(const CCTexture2D* texture, int x, int y) const {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    drawQuad(program, texture->getName(), Rgba{255, 255, 255, 255});
    return m_context.readPixel(x, y);
}

CCImage* TextureTest::rawImage(int width, int height, const std::vector<Rgba>& pixels,
                               int bitsPerComponent) {
    std::vector<uint8_t> bytes;
    // Copies the channels one by one, so the byte order is R, G, B, A however Rgba lays out its
    // members.
    for (const Rgba& p : pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    // Made with new and not autoreleased, so the caller holds the reference.
    auto* image = new CCImage();
    image->initWithImageData(bytes.data(), static_cast<long>(bytes.size()), CCImage::kFmtRawData,
                             width, height, bitsPerComponent);
    return image;
}
