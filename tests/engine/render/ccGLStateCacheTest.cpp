/*
 * Checks that the state cache passes a call on to GL when the state changes and swallows it when
 * it does not. Each test makes calls through the cache, compares the counted GL calls with the
 * expected number, and often asks GL itself for the resulting state. The deletion and invalidation
 * tests cover the opposite danger, a cache that remembers something GL has already dropped. The
 * fixture invalidates the cache before each test, so the first setting of a state is expected to
 * reach GL.
 */
#include "engine/render/ccGLStateCache.h"

#include <gtest/gtest.h>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/kmGL.h"
#include "tests/engine/render/GLCallCounter.h"
#include "tests/engine/render/GLRenderTest.h"

namespace {

using GLStateCache = GLRenderTest;

// Asks GL directly, past the cache, and puts the active unit back so that the cache's record stays
// true. Its two glActiveTexture calls are counted as well, so a test must check that count before
// it calls this.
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
    // Counters start after the preparation, so only the calls that follow count.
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
    // The third bind is textures[1]. Returning to textures[0] on unit 0 cost nothing, because each
    // unit has its own record.
    EXPECT_EQ(calls[GLCall::bindTexture], 3);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), textures[1]);
    // Deleted without telling the cache, which may go on holding the names until TearDown
    // invalidates it.
    glDeleteTextures(2, textures);
}

TEST_F(GLStateCache, ADeletedTextureIsForgottenOnEveryUnit) {
    // The texture is bound on unit 0, then deleted while unit 1 is active. GL unbinds it; a new
    // texture that gets the same name (GL ES lets a bind make a texture under an unused name,
    // as drivers that reuse names do) must be bound again on unit 0.
    const GLuint name = makeTexture(1, 1, {255, 0, 0, 255});
    ccGLActiveTexture(GL_TEXTURE1);
    // Unit 1 is active here, so clearing only the active unit's record would leave the stale name
    // on unit 0.
    ccGLDeleteTexture(name);
    ccGLActiveTexture(GL_TEXTURE0);

    GLCallCounter calls;
    ccGLBindTexture2D(name);
    // A stale record would swallow this bind, and the upload below would go to texture 0.
    EXPECT_EQ(calls[GLCall::bindTexture], 1);

    // And the new texels went to the new texture, not to the default one: drawn after
    // another texture was bound, it shows them.
    const GLubyte green[4] = {0, 255, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Takes over the binding on unit 0, so drawQuad has to bind the first name again before it can
    // show green.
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
    // Still 1, as blending was already off.
    EXPECT_EQ(calls[GLCall::disable], 1);
}

TEST_F(GLStateCache, BlendFactorsAreSetWhenEitherDiffers) {
    GLCallCounter calls;
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(calls[GLCall::blendFunc], 1);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // One call for the first pair, one for the new source factor and one for the new destination
    // factor. Comparing only one of the two factors would miss a change.
    EXPECT_EQ(calls[GLCall::blendFunc], 3);
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(destination, GL_ONE);
}

TEST_F(GLStateCache, VertexAttributeArraysFollowTheFlags) {
    GLCallCounter calls;
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    // Three flags switch on three arrays, and the repeated call adds none.
    EXPECT_EQ(calls[GLCall::enableVertexAttribArray], 3);

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Color);
    // Position and texture coordinates go off. Colour was already on, so the enable count stays at
    // 3.
    EXPECT_EQ(calls[GLCall::disableVertexAttribArray], 2);
    EXPECT_EQ(calls[GLCall::enableVertexAttribArray], 3);
    // Indexed by attribute location: 0 is position, 1 is colour and 2 is texture coordinates.
    const GLboolean expected[] = {GL_FALSE, GL_TRUE, GL_FALSE};
    for (GLuint location = 0; location < 3; ++location) {
        GLint enabled = -1;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, expected[location]) << "location " << location;
    }
}

// The buffer the attribute reads from, which GL records when the pointer is set. It may differ
// from the buffer bound now. The starting -1 shows when GL wrote no answer.
GLint attribBuffer(GLuint attribute) {
    GLint buffer = -1;
    glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    return buffer;
}

TEST_F(GLStateCache, AnAttributePointerReachesGLOnlyWhenItsFormatOrPlaceDiffers) {
    // Two arrays with equal contents, needed only for their different addresses.
    static const GLfloat first[12] = {};
    static const GLfloat second[12] = {};
    GLuint buffer;
    glGenBuffers(1, &buffer);
    struct Case {
        GLuint attribute;
        GLint size;
        GLsizei stride;
        const void* pointer;
        GLuint arrayBuffer;
        bool reachesGL;
        const char* what;
    };
    // The rows run in order and each builds on the state the earlier ones left, so moving a row
    // changes what the others expect. In the last three rows the pointer value stays the same and
    // only the bound buffer changes its meaning from address to offset and back.
    const Case cases[] = {
        {kCCVertexAttrib_Position, 2, 0, first, 0, true, "the first setting"},
        {kCCVertexAttrib_Position, 2, 0, first, 0, false, "the same again"},
        {kCCVertexAttrib_Color, 2, 0, first, 0, true, "another attribute"},
        {kCCVertexAttrib_Position, 3, 0, first, 0, true, "another size"},
        {kCCVertexAttrib_Position, 3, 12, first, 0, true, "another stride"},
        {kCCVertexAttrib_Position, 3, 12, second, 0, true, "another pointer"},
        {kCCVertexAttrib_Position, 3, 12, second, buffer, true, "an offset into a buffer"},
        {kCCVertexAttrib_Position, 3, 12, second, buffer, false, "the same offset again"},
        {kCCVertexAttrib_Position, 3, 12, second, 0, true, "client memory again"},
    };
    GLCallCounter calls;
    int expected = 0;
    for (const Case& c : cases) {
        // Must come before the pointer call, which takes its buffer from this binding.
        ccGLBindArrayBuffer(c.arrayBuffer);
        ccGLVertexAttribPointer(c.attribute, c.size, GL_FLOAT, GL_FALSE, c.stride, c.pointer);
        // A running total, since the counter is not restarted between rows.
        expected += c.reachesGL ? 1 : 0;
        EXPECT_EQ(calls[GLCall::vertexAttribPointer], expected) << c.what;
        EXPECT_EQ(attribBuffer(c.attribute), GLint(c.arrayBuffer)) << c.what;
    }
    // Nine rows ask for a bind, but the buffer changes only at the first, seventh and ninth.
    EXPECT_EQ(calls[GLCall::bindBuffer], 3) << "0, the buffer, 0: each bind once";
    ccGLDeleteBuffers(1, &buffer);
}

TEST_F(GLStateCache, ADeletedBufferIsForgottenByTheBindingAndTheAttributesReadingIt) {
    GLuint buffer;
    glGenBuffers(1, &buffer);
    ccGLBindArrayBuffer(buffer);
    // With a buffer bound, a null pointer means offset 0.
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    ccGLDeleteBuffers(1, &buffer);
    EXPECT_EQ(attribBuffer(kCCVertexAttrib_Position), 0) << "GL let the attribute go";

    // A new buffer under the same name (GL ES lets a bind make a buffer under an unused name,
    // as drivers that reuse names do) is bound and read from again.
    GLCallCounter calls;
    ccGLBindArrayBuffer(buffer);
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    EXPECT_EQ(calls[GLCall::bindBuffer], 1);
    // Size, stride, offset and buffer name all equal the earlier setting, so a cache that had kept
    // the attribute's record would skip this call and leave the attribute without its buffer.
    EXPECT_EQ(calls[GLCall::vertexAttribPointer], 1);
    EXPECT_EQ(attribBuffer(kCCVertexAttrib_Position), GLint(buffer));
    ccGLDeleteBuffers(1, &buffer);
}

TEST_F(GLStateCache, ProgramIsMadeCurrentOnceAndForgottenWhenDeleted) {
    GLCallCounter calls;
    // Never linked, so GL will not really make it current. Only the number of calls matters here.
    const GLuint program = glCreateProgram();
    ccGLUseProgram(program);
    ccGLUseProgram(program);
    EXPECT_EQ(calls[GLCall::useProgram], 1);

    ccGLDeleteProgram(program);
    const GLuint next = glCreateProgram();
    ccGLUseProgram(next);  // even when GL gave it the same name
    // If the deleted name were still remembered, a new program with the same name would be taken
    // for the current one and the count would stay at 1.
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
    static const GLfloat corners[8] = {};
    ccGLBindArrayBuffer(0);
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, corners);
    // Leaves a trace on the model-view stack, which the end of the test looks for.
    kmGLTranslatef(3, 0, 0);

    ccGLInvalidateStateCache();
    // Starts after the invalidation, so only the repeated settings are counted.
    GLCallCounter calls;
    ccGLBindTexture2D(texture);
    ccGLBlendFunc(GL_ONE, GL_ONE);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    ccGLEnable(CC_GL_BLEND);
    ccGLBindArrayBuffer(0);
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, corners);
    // All the settings equal those made before, so each count of 1 shows that the cache had
    // forgotten that kind of state.
    EXPECT_EQ(calls[GLCall::bindTexture], 1);
    EXPECT_EQ(calls[GLCall::blendFunc], 1);
    EXPECT_EQ(calls[GLCall::enableVertexAttribArray], 1);
    EXPECT_EQ(calls[GLCall::enable], 1);
    EXPECT_EQ(calls[GLCall::bindBuffer], 1);
    EXPECT_EQ(calls[GLCall::vertexAttribPointer], 1);

    kmMat4 modelview;
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    // Element 12 is the x translation. It would still be 3 if the stacks had survived.
    EXPECT_EQ(modelview.mat[12], 0);
    glDeleteTextures(1, &texture);
}

}  // namespace
