#include "engine/render/ccGLStateCache.h"

#include <gtest/gtest.h>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/kmGL.h"
#include "tests/engine/render/GLCallCounter.h"
#include "tests/engine/render/GLRenderTest.h"

namespace {

using GLStateCache = GLRenderTest;

GLuint boundTexture(GLenum unit) {
    GLint active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glActiveTexture(GLenum(active));
    return GLuint(bound);
}

TEST_F(GLStateCache, BindsATextureOncePerUnit) {
    GLuint textures[2];
    glGenTextures(2, textures);
    GLCallCounter calls;

    ccGLBindTexture2D(textures[0]);
    ccGLBindTexture2D(textures[0]);
    EXPECT_EQ(calls[GLCall::bindTexture], 1);

    ccGLActiveTexture(GL_TEXTURE1);
    ccGLActiveTexture(GL_TEXTURE1);
    EXPECT_EQ(calls[GLCall::activeTexture], 1);
    ccGLBindTexture2D(textures[0]);  // a different unit: bound again
    EXPECT_EQ(calls[GLCall::bindTexture], 2);
    EXPECT_EQ(boundTexture(GL_TEXTURE1), textures[0]);

    ccGLActiveTexture(GL_TEXTURE0);
    ccGLBindTexture2D(textures[0]);  // unit 0 remembers it
    ccGLBindTexture2D(textures[1]);
    EXPECT_EQ(calls[GLCall::bindTexture], 3);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), textures[1]);
    glDeleteTextures(2, textures);
}

TEST_F(GLStateCache, ADeletedTextureIsForgottenOnEveryUnit) {
    // The texture is bound on unit 0, then deleted while unit 1 is active. GL unbinds it; a new
    // texture that gets the same name (GL ES lets a bind make a texture under an unused name,
    // as drivers that reuse names do) must be bound again on unit 0.
    const GLuint name = makeTexture(1, 1, {255, 0, 0, 255});
    ccGLActiveTexture(GL_TEXTURE1);
    ccGLDeleteTexture(name);
    ccGLActiveTexture(GL_TEXTURE0);

    GLCallCounter calls;
    ccGLBindTexture2D(name);
    EXPECT_EQ(calls[GLCall::bindTexture], 1);

    // And the new texels went to the new texture, not to the default one: drawn after
    // another texture was bound, it shows them.
    const GLubyte green[4] = {0, 255, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    const GLuint other = makeTexture(1, 1, {0, 0, 255, 255});
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    drawQuad(program, name, {255, 255, 255, 255});
    EXPECT_EQ(m_context.readPixel(5, 5), (Rgba{0, 255, 0, 255}));
    ccGLDeleteTexture(name);
    ccGLDeleteTexture(other);
}

TEST_F(GLStateCache, BlendingIsSwitchedOnlyWhenItChanges) {
    GLCallCounter calls;
    ccGLEnable(CC_GL_BLEND);
    ccGLEnable(CC_GL_BLEND | 1);  // bits other than blending are ignored
    EXPECT_EQ(calls[GLCall::enable], 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    ccGLEnable(0);
    EXPECT_EQ(calls[GLCall::disable], 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    ccGLEnable(0);
    EXPECT_EQ(calls[GLCall::disable], 1);
}

TEST_F(GLStateCache, BlendFactorsAreSetWhenEitherDiffers) {
    GLCallCounter calls;
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(calls[GLCall::blendFunc], 1);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_EQ(calls[GLCall::blendFunc], 3);
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(destination, GL_ONE);
}

TEST_F(GLStateCache, VertexAttributeArraysFollowTheFlags) {
    GLCallCounter calls;
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    EXPECT_EQ(calls[GLCall::enableVertexAttribArray], 3);

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Color);
    EXPECT_EQ(calls[GLCall::disableVertexAttribArray], 2);
    EXPECT_EQ(calls[GLCall::enableVertexAttribArray], 3);
    const GLboolean expected[] = {GL_FALSE, GL_TRUE, GL_FALSE};
    for (GLuint location = 0; location < 3; ++location) {
        GLint enabled = -1;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, expected[location]) << "location " << location;
    }
}

TEST_F(GLStateCache, ProgramIsMadeCurrentOnceAndForgottenWhenDeleted) {
    GLCallCounter calls;
    const GLuint program = glCreateProgram();
    ccGLUseProgram(program);
    ccGLUseProgram(program);
    EXPECT_EQ(calls[GLCall::useProgram], 1);

    ccGLDeleteProgram(program);
    const GLuint next = glCreateProgram();
    ccGLUseProgram(next);  // even when GL gave it the same name
    EXPECT_EQ(calls[GLCall::useProgram], 2);
    ccGLDeleteProgram(next);
}

TEST_F(GLStateCache, InvalidatingForgetsEverythingAndFreesTheMatrixStacks) {
    GLuint texture;
    glGenTextures(1, &texture);
    ccGLBindTexture2D(texture);
    ccGLEnable(CC_GL_BLEND);
    ccGLBlendFunc(GL_ONE, GL_ONE);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    kmGLTranslatef(3, 0, 0);

    ccGLInvalidateStateCache();
    GLCallCounter calls;
    ccGLBindTexture2D(texture);
    ccGLBlendFunc(GL_ONE, GL_ONE);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    ccGLEnable(CC_GL_BLEND);
    EXPECT_EQ(calls[GLCall::bindTexture], 1);
    EXPECT_EQ(calls[GLCall::blendFunc], 1);
    EXPECT_EQ(calls[GLCall::enableVertexAttribArray], 1);
    EXPECT_EQ(calls[GLCall::enable], 1);

    kmMat4 modelview;
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    EXPECT_EQ(modelview.mat[12], 0);
    glDeleteTextures(1, &texture);
}

}  // namespace
