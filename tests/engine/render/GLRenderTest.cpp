/*
 * Brackets each test with a clean state cache and offers helpers that make a texture and draw it
 * over the whole surface. Both helpers bind through the state cache, so its record and GL's real
 * state stay in step.
 */
#include "tests/engine/render/GLRenderTest.h"

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"

void GLRenderTest::SetUp() {
    // A fatal failure here returns at once, and GoogleTest then skips the test body, so no test
    // draws without a context.
    ASSERT_TRUE(m_context.ok()) << m_context.error();
    ccGLInvalidateStateCache();
}

void GLRenderTest::TearDown() {
    // The context is a member and outlives this method, so the cached programs can still be
    // deleted in it.
    CCShaderCache::purgeSharedShaderCache();
    ccGLInvalidateStateCache();
}

GLuint GLRenderTest::makeTexture(int width, int height, const std::vector<uint8_t>& texels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    ccGLBindTexture2D(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // Only level 0 exists. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void GLRenderTest::drawQuad(CCGLProgram* program, GLuint texture, Rgba vertexColor, float vTop) {
    const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat texCoords[] = {0, 0, 1, 0, 0, vTop, 1, vTop};
    const Rgba colors[] = {vertexColor, vertexColor, vertexColor, vertexColor};

    program->use();
    program->setUniformForModelViewProjectionMatrix();
    ccGLActiveTexture(GL_TEXTURE0);
    ccGLBindTexture2D(texture);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    // With buffer 0 bound, the pointers below are read as client memory. The local arrays need to
    // last only until the draw call.
    ccGLBindArrayBuffer(0);
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
    ccGLVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
    ccGLVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
