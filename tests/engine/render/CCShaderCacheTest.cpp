/*
 * Checks that the shared shader cache builds, links and rebuilds its programs, and that the colour
 * each one draws matches a formula worked out by hand. Tests look programs up by key through
 * program(). The pixel tests add a texture of two texels and draw(), which clears the surface,
 * puts the program in use, sets the uniforms it has, draws a quad and reads the centre back. That
 * order matters, since uniforms are set on the program in use.
 */
#include "engine/render/CCShaderCache.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/CCGLProgram.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/ccShaders.h"
#include "tests/engine/render/GLRenderTest.h"
#include "tests/support/TempDir.h"

namespace {

using ShaderCache = GLRenderTest;

// Six textured programs with their atlas twins and three programs without one. Two tests walk this
// list, so a new program is covered by them once its key is added here.
const char* const kAllKeys[] = {
    kCCShader_PositionTextureColor,
    kCCShader_PositionTextureColorAlphaAtlas,
    kCCShader_PositionTextureColorGrayScale,
    kCCShader_PositionTextureColorGrayScaleAlphaAtlas,
    kCCShader_PositionTextureColorShift,
    kCCShader_PositionTextureColorShiftAlphaAtlas,
    kCCShader_PositionTextureColorAlphaTest,
    kCCShader_PositionTextureColorAlphaTestAlphaAtlas,
    kCCShader_PositionColor,
    kCCShader_PositionTexture,
    kCCShader_PositionTextureAlphaAtlas,
    kCCShader_PositionTexture_uColor,
    kCCShader_PositionTexture_uColorAlphaAtlas,
    kCCShader_PositionTextureA8Color,
    kCCShader_Position_uColor,
};

// An unknown key gives null. The caller gets no reference of its own: whoever needs the program
// beyond a purge must retain it.
CCGLProgram* program(const std::string& key) {
    return CCShaderCache::sharedShaderCache()->programForKey(key.c_str());
}

TEST_F(ShaderCache, BuildsEveryProgramLinkedWithTheFixedAttributeLocations) {
    for (const char* key : kAllKeys) {
        CCGLProgram* p = program(key);
        ASSERT_NE(p, nullptr) << key;
        GLint linked = GL_FALSE;
        glGetProgramiv(p->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << key;
        EXPECT_EQ(glGetAttribLocation(p->getProgram(), kCCAttributeNamePosition),
                  kCCVertexAttrib_Position)
            << key;
        // GL answers -1 for an attribute the program does not use, such as texture coordinates
        // where plain colour is drawn. An attribute that exists must sit at the shared constant,
        // or vertex arrays set up by that number would feed the wrong input.
        const GLint texCoords = glGetAttribLocation(p->getProgram(), kCCAttributeNameTexCoord);
        EXPECT_TRUE(texCoords == -1 || texCoords == kCCVertexAttrib_TexCoords) << key;
        const GLint color = glGetAttribLocation(p->getProgram(), kCCAttributeNameColor);
        EXPECT_TRUE(color == -1 || color == kCCVertexAttrib_Color) << key;
    }
}

TEST_F(ShaderCache, AlphaAtlasTwinsExistForEveryTexturedProgramButA8) {
    const char* const twinned[] = {
        kCCShader_PositionTextureColor,      kCCShader_PositionTextureColorGrayScale,
        kCCShader_PositionTextureColorShift, kCCShader_PositionTextureColorAlphaTest,
        kCCShader_PositionTexture,           kCCShader_PositionTexture_uColor,
    };
    for (const char* key : twinned)
        EXPECT_NE(program(std::string(key) + kCCAlphaAtlasSuffix), nullptr) << key;
    // Two of these sample no texture at all. The lookup answers null rather than falling back to
    // the plain program.
    for (const char* key :
         {kCCShader_PositionTextureA8Color, kCCShader_PositionColor, kCCShader_Position_uColor})
        EXPECT_EQ(program(std::string(key) + kCCAlphaAtlasSuffix), nullptr) << key;
    EXPECT_EQ(program("ShaderUnknown"), nullptr);
}

TEST_F(ShaderCache, PurgeReleasesTheProgramsAndTheNextUseBuildsThemAgain) {
    CCGLProgram* before = program(kCCShader_PositionColor);
    before->retain();  // a node that keeps its program
    CCShaderCache::purgeSharedShaderCache();
    // The cache has let go of its reference and the test's own is left; a count of 2 would mean
    // that the purge released nothing.
    EXPECT_EQ(before->retainCount(), 1u);

    CCGLProgram* after = program(kCCShader_PositionColor);
    // The retained program is still alive, so its address cannot be given to the new one; without
    // the retain the pointers could be equal by chance. The release therefore comes after this
    // comparison.
    EXPECT_NE(after, before);
    for (const char* key : kAllKeys) EXPECT_NE(program(key), nullptr) << key;
    before->release();
}

TEST(ShaderSources, AreAllInTheGLES2Dialect) {
    // llvmpipe would take newer GLSL without the line; a GL ES 2.0 device would not.
    const char* const sources[] = {
        ccPositionTextureColor_vert,
        ccPositionTextureColorAlphaAtlas_vert,
        ccPositionTexture_vert,
        ccPositionTextureAlphaAtlas_vert,
        ccPositionColor_vert,
        ccPosition_uColor_vert,
        ccPositionColor_frag,
        ccPositionTextureColor_frag,
        ccPositionTextureColorAlphaAtlas_frag,
        ccPositionTextureColorGrayScale_frag,
        ccPositionTextureColorGrayScaleAlphaAtlas_frag,
        ccPositionTextureColorShift_frag,
        ccPositionTextureColorShiftAlphaAtlas_frag,
        ccPositionTextureColorAlphaTest_frag,
        ccPositionTextureColorAlphaTestAlphaAtlas_frag,
        ccPositionTexture_frag,
        ccPositionTextureAlphaAtlas_frag,
        ccPositionTexture_uColor_frag,
        ccPositionTexture_uColorAlphaAtlas_frag,
        ccPositionTextureA8Color_frag,
    };
    // rfind from position 0 can match at the start alone, so 0 means that the text begins with
    // this line. GLSL wants the version before any other code.
    for (const char* source : sources)
        EXPECT_EQ(std::string(source).rfind("#version 100\n", 0), 0u) << source;
}

TEST_F(ShaderCache, LoadDefaultShaderIgnoresATypeOutsideTheTable) {
    CCGLProgram fresh;
    // One past the last type and, next, one before the first. A program id of 0 afterwards means
    // that no GL program was created.
    CCShaderCache::sharedShaderCache()->loadDefaultShader(&fresh, kCCShaderType_MAX);
    CCShaderCache::sharedShaderCache()->loadDefaultShader(&fresh, -1);
    EXPECT_EQ(fresh.getProgram(), 0u);
}

// Pixel checks: each program draws the whole surface once and the frame is read back. The
// texture is 1 x 2 texels: the colour half C at v 0..0.5 and below it the alpha half A, whose
// red channel is the alpha an atlas program takes. Quads draw with v 0..0.5 (the colour half).
class ShaderPixels : public GLRenderTest {
protected:
    static constexpr Rgba kColorHalf = {200, 100, 50, 204};  // 204 = alpha 0.8
    static constexpr Rgba kAlphaHalf = {64, 0, 0, 255};      // red 64 = alpha 0.25
    // Differs from the colours expected of drawn pixels, so reading it back means that the
    // fragment was discarded.
    static constexpr Rgba kClear = {0, 0, 255, 255};

    void SetUp() override {
        // The base fixture goes first because textures need a GL context; tear-down runs in the
        // opposite order for the same reason.
        GLRenderTest::SetUp();
        m_texture = makeTexture(1, 2,
                                {kColorHalf.r, kColorHalf.g, kColorHalf.b, kColorHalf.a,
                                 kAlphaHalf.r, kAlphaHalf.g, kAlphaHalf.b, kAlphaHalf.a});
    }
    void TearDown() override {
        // Frees whichever texture the member holds now, so a test that puts in its own deletes the
        // old one itself.
        ccGLDeleteTexture(m_texture);
        GLRenderTest::TearDown();
    }

    // Clears, draws with the program and answers the pixel at the surface's centre.
    Rgba draw(CCGLProgram* p, Rgba vertexColor, const GLfloat* uColor = nullptr,
              float alphaValue = 0) {
        glClearColor(kClear.r / 255.f, kClear.g / 255.f, kClear.b / 255.f, kClear.a / 255.f);
        glClear(GL_COLOR_BUFFER_BIT);
        p->use();
        // A uniform the program lacks has location -1. Skipping those lets one function draw with
        // all the programs; a null uColor leaves the colour uniform as it was.
        const GLint color = glGetUniformLocation(p->getProgram(), kCCUniformColor_s);
        if (uColor && color >= 0) p->setUniformLocationWith4fv(color, uColor, 1);
        const GLint pointSize = glGetUniformLocation(p->getProgram(), kCCUniformPointSize_s);
        if (pointSize >= 0) p->setUniformLocationWith1f(pointSize, 1);
        const GLint alpha = glGetUniformLocation(p->getProgram(), kCCUniformAlphaTestValue_s);
        if (alpha >= 0) p->setUniformLocationWith1f(alpha, alphaValue);
        // Coordinates stop at v 0.5, so the quad covers the colour half and the atlas programs
        // must find the alpha half themselves.
        drawQuad(p, m_texture, vertexColor, 0.5f);
        return m_context.readPixel(m_context.width() / 2, m_context.height() / 2);
    }

    GLuint m_texture = 0;
};

TEST_F(ShaderPixels, EveryProgramDrawsItsFormula) {
    // Texture: colour half c = (200, 100, 50, 204) / 255 = (0.784, 0.392, 0.196, 0.8), atlas
    // alpha 64 / 255 = 0.251. Vertex colour v = (1, 0.502, 1, 1); u_color (0.2, 0.4, 0.6, 0.8).
    const Rgba v = {255, 128, 255, 255};
    const GLfloat u[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    struct Case {
        const char* key;
        float alphaValue;
        Rgba expected;
    };
    // An expected byte is the formula times 255, rounded and held at 255.
    // kCCShader_PositionTexture_uColor gives red 0.784 * 0.2 * 255 = 40 and alpha 0.8 * 0.8 * 255
    // = 163.2, so 163; the shift program's alpha of 1.44 ends at 255.
    const Case cases[] = {
        // v * c
        {kCCShader_PositionTextureColor, 0, {200, 50, 50, 204}},
        // v * (c.rgb, atlas)
        {kCCShader_PositionTextureColorAlphaAtlas, 0, {200, 50, 50, 64}},
        // g = dot((0.784, 0.197, 0.196), (0.299, 0.587, 0.114)) = 0.372
        {kCCShader_PositionTextureColorGrayScale, 0, {95, 95, 95, 204}},
        {kCCShader_PositionTextureColorGrayScaleAlphaAtlas, 0, {95, 95, 95, 64}},
        // v * (c + u * 0.8) = v * (0.944, 0.712, 0.676, 1.44)
        {kCCShader_PositionTextureColorShift, 0, {241, 91, 172, 255}},
        // v * (c.rgb + u.rgb * 0.251, 0.251 + 0.8 * 0.251) = v * (0.835, 0.493, 0.347, 0.452)
        {kCCShader_PositionTextureColorShiftAlphaAtlas, 0, {213, 63, 88, 115}},
        // alpha 0.8 passes a test value of 0.5, not 0.9; atlas alpha 0.251 passes 0.2, not 0.5
        {kCCShader_PositionTextureColorAlphaTest, 0.5f, {200, 50, 50, 204}},
        {kCCShader_PositionTextureColorAlphaTest, 0.9f, kClear},
        {kCCShader_PositionTextureColorAlphaTestAlphaAtlas, 0.2f, {200, 50, 50, 64}},
        {kCCShader_PositionTextureColorAlphaTestAlphaAtlas, 0.5f, kClear},
        // v
        {kCCShader_PositionColor, 0, v},
        // c; (c.rgb, atlas)
        {kCCShader_PositionTexture, 0, kColorHalf},
        {kCCShader_PositionTextureAlphaAtlas, 0, {200, 100, 50, 64}},
        // c * u; (c.rgb, atlas) * u
        {kCCShader_PositionTexture_uColor, 0, {40, 40, 30, 163}},
        {kCCShader_PositionTexture_uColorAlphaAtlas, 0, {40, 40, 30, 51}},
        // (v.rgb, v.a * c.a)
        {kCCShader_PositionTextureA8Color, 0, {255, 128, 255, 204}},
        // u
        {kCCShader_Position_uColor, 0, {51, 102, 153, 204}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(RgbaNear(draw(program(c.key), v, u, c.alphaValue), c.expected, 1))
            << c.key << " alpha test value " << c.alphaValue;
}

TEST_F(ShaderPixels, GrayScaleOfARedTexelIsItsRedWeight) {
    const GLuint red = makeTexture(1, 1, {255, 0, 0, 255});
    ccGLDeleteTexture(m_texture);
    m_texture = red;
    EXPECT_TRUE(
        RgbaNear(draw(program(kCCShader_PositionTextureColorGrayScale), {255, 255, 255, 255}),
                 {76, 76, 76, 255}, 1));  // 0.299 * 255 = 76.2
}

// The lower texel holds the opacity, 64, in red; its other channels differ, so reading the wrong
// one would show. With a vertex alpha of 128 the plain twin gives 64 * 128 / 255 = 32, while the
// grey one stays at 64.
TEST_F(ShaderPixels, AlphaAtlasProgramsTakeAlphaFromTheLowerHalf) {
    // Colour half (1, 0, 0, 1), alpha half red 0.25: the textured atlas program gives
    // (1, 0, 0, 0.25).
    const GLuint atlas = makeTexture(1, 2, {255, 0, 0, 255, 64, 200, 200, 255});
    ccGLDeleteTexture(m_texture);
    m_texture = atlas;
    EXPECT_TRUE(RgbaNear(draw(program(kCCShader_PositionTextureAlphaAtlas), {255, 255, 255, 255}),
                         {255, 0, 0, 64}, 1));
    // The grey-scale twin ignores the vertex colour's alpha (a node's opacity) altogether.
    EXPECT_TRUE(RgbaNear(
        draw(program(kCCShader_PositionTextureColorGrayScaleAlphaAtlas), {255, 255, 255, 128}),
        {76, 76, 76, 64}, 1));
    // The plain atlas twin multiplies it in.
    EXPECT_TRUE(
        RgbaNear(draw(program(kCCShader_PositionTextureColorAlphaAtlas), {255, 255, 255, 128}),
                 {255, 0, 0, 32}, 1));
}

TEST_F(ShaderPixels, ColorShiftWithoutShiftDrawsAsThePlainTexturedProgram) {
    // A 4 x 4 texture of many colours and alphas, stretched over the surface; blending on, as
    // sprites draw.
    std::vector<uint8_t> texels;
    // The channels stay within a byte: at i = 15 they are 240, 60, 1065 % 256 = 41 and 120. Alpha
    // runs from 255 down to 120, so the clear colour shows through the texels to different
    // degrees.
    for (int i = 0; i < 16; ++i)
        for (int channel : {i * 16, 255 - i * 13, (i * 71) % 256, 255 - i * 9})
            texels.push_back(uint8_t(channel));
    const GLuint varied = makeTexture(4, 4, texels);
    ccGLEnable(CC_GL_BLEND);
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A zero shift turns v * (c + u * c.a) into v * c, the plain program's formula.
    const GLfloat noShift[4] = {0, 0, 0, 0};
    const Rgba tint = {255, 200, 150, 220};

    auto frameOf = [&](const char* key) {
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        CCGLProgram* p = program(key);
        p->use();
        p->setUniformLocationWith4fv(glGetUniformLocation(p->getProgram(), kCCUniformColor_s),
                                     noShift, 1);
        drawQuad(p, varied, tint);
        return m_context.readFrame();
    };
    const RgbaImage plain = frameOf(kCCShader_PositionTextureColor);
    const RgbaImage shifted = frameOf(kCCShader_PositionTextureColorShift);
    // Exact equality, without the tolerance used elsewhere: adding zero must not change the
    // rounding of a single pixel.
    EXPECT_TRUE(shifted == plain);

    // The frame survives a round trip through PNG, for comparison with stored pictures.
    TempDir dir;
    ASSERT_TRUE(plain.writePng(dir.file("plain.png")));
    RgbaImage reread;
    // PNG is lossless, so the pixels must come back unchanged; a failed read stops the test before
    // the comparison.
    ASSERT_TRUE(RgbaImage::readPng(dir.file("plain.png"), reread));
    EXPECT_TRUE(reread == plain);
    ccGLDeleteTexture(varied);
}

}  // namespace
