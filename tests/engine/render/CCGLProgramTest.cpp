/*
 * Checks that shader programs skip uniform uploads whose value has not changed, and that failures
 * to compile or link are reported through return values and the log. The upload tests take
 * built-in programs from the shared shader cache and count the GL calls made after that point. The
 * failure tests build programs from source in the required order: shaders first, then attribute
 * names where needed, then link. Standard output is captured around those steps so the messages
 * can be read.
 */
#include "engine/render/CCGLProgram.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/ccShaders.h"
#include "engine/render/kmGL.h"
#include "tests/engine/render/GLCallCounter.h"
#include "tests/engine/render/GLRenderTest.h"

namespace {

using GLProgram = GLRenderTest;

// The program belongs to the shader cache and is shared, so tests do not release it.
CCGLProgram* builtIn(const char* key) {
    return CCShaderCache::sharedShaderCache()->programForKey(key);
}

TEST_F(GLProgram, ARepeatedMVPMatrixIsUploadedOncePerProgram) {
    CCGLProgram* textured = builtIn(kCCShader_PositionTextureColor);
    CCGLProgram* coloured = builtIn(kCCShader_PositionColor);
    // Counting starts after the programs were fetched, so uploads made while building them are
    // left out.
    GLCallCounter calls;

    textured->use();
    textured->setUniformForModelViewProjectionMatrix();
    textured->setUniformForModelViewProjectionMatrix();
    EXPECT_EQ(calls[GLCall::uniformMatrix4fv], 1);

    coloured->use();  // each program keeps its own values
    coloured->setUniformForModelViewProjectionMatrix();
    EXPECT_EQ(calls[GLCall::uniformMatrix4fv], 2);

    // Changes the model-view matrix, so the value remembered by the program no longer matches and
    // has to be sent again.
    kmGLTranslatef(0.5f, 0, 0);
    textured->use();
    textured->setUniformForModelViewProjectionMatrix();
    EXPECT_EQ(calls[GLCall::uniformMatrix4fv], 3);

    GLfloat uploaded[16];
    glGetUniformfv(textured->getProgram(),
                   glGetUniformLocation(textured->getProgram(), kCCUniformMVPMatrix_s), uploaded);
    // Matrices are stored by columns, so element 12 is the translation along x. Reading it back
    // from GL shows that the new matrix really arrived, not just that a call was made.
    EXPECT_EQ(uploaded[12], 0.5f);
}

TEST_F(GLProgram, EachUniformSetterSkipsAnUnchangedValue) {
    CCGLProgram* program = builtIn(kCCShader_PositionTextureColorAlphaTest);
    // Locations are valid for the program they were asked from, so each one is used below with its
    // own program.
    const GLint alpha = glGetUniformLocation(program->getProgram(), kCCUniformAlphaTestValue_s);
    CCGLProgram* shift = builtIn(kCCShader_PositionTextureColorShift);
    const GLint color = glGetUniformLocation(shift->getProgram(), kCCUniformColor_s);
    GLCallCounter calls;

    // GL writes uniforms to the program in use, so this has to come before the setters.
    program->use();
    program->setUniformLocationWith1f(alpha, 0.5f);
    program->setUniformLocationWith1f(alpha, 0.5f);
    program->setUniformLocationWith1f(alpha, 0.25f);
    // The values 0.5, 0.5 and 0.25 need two uploads, as the repeat is skipped.
    EXPECT_EQ(calls[GLCall::uniform1f], 2);
    program->setUniformLocationWith1i(glGetUniformLocation(program->getProgram(), "u_texture"), 0);
    EXPECT_EQ(calls[GLCall::uniform1i], 0);  // set to 0 when the program was built

    shift->use();
    const GLfloat red[4] = {1, 0, 0, 0};
    const GLfloat green[4] = {0, 1, 0, 0};
    shift->setUniformLocationWith4fv(color, red, 1);
    shift->setUniformLocationWith4fv(color, red, 1);
    shift->setUniformLocationWith4fv(color, green, 1);
    EXPECT_EQ(calls[GLCall::uniform4fv], 2);
}

TEST_F(GLProgram, UpdateUniformLocationAnswersWhetherTheBytesChanged) {
    // No shaders are given to this program; the method is tested by its answers alone.
    CCGLProgram program;
    const float one[2] = {1, 2};
    const float other[2] = {1, 3};
    EXPECT_TRUE(program.updateUniformLocation(7, one, sizeof one));  // first write
    EXPECT_FALSE(program.updateUniformLocation(7, one, sizeof one));
    EXPECT_TRUE(program.updateUniformLocation(7, other, sizeof other));
    EXPECT_FALSE(program.updateUniformLocation(7, other, sizeof other));
    EXPECT_TRUE(program.updateUniformLocation(8, other, sizeof other));  // its own location
    // A write of another length is a change, never a comparison past the stored bytes.
    EXPECT_TRUE(program.updateUniformLocation(7, other, sizeof other / 2));
    // The shorter write replaced the stored value, so the full length counts as a change again
    // although these bytes were stored before.
    EXPECT_TRUE(program.updateUniformLocation(7, other, sizeof other));
}

TEST_F(GLProgram, ABrokenShaderIsLoggedWithGLsLogAndReportedByCompileAndLink) {
    const char* broken = "#version 100\nvoid main() { gl_FragColor = undeclared; }\n";
    auto* program = new CCGLProgram();

    ::testing::internal::CaptureStdout();
    // The vertex shader is a good one, so the failure comes from the undeclared name in the
    // fragment shader.
    EXPECT_FALSE(program->initWithVertexShaderByteArray(ccPositionColor_vert, broken));
    // Attribute names are bound before linking, because GL applies such bindings when it links.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    EXPECT_FALSE(program->link());
    const std::string log = ::testing::internal::GetCapturedStdout();

    EXPECT_NE(log.find("Engine: ERROR: Failed to compile fragment shader"), std::string::npos)
        << log;
    EXPECT_NE(log.find("undeclared"), std::string::npos) << log;  // GL's own words
    EXPECT_NE(log.find("Engine: ERROR: Failed to link program"), std::string::npos) << log;

    // The object stays usable: it has its GL program and simply draws nothing.
    EXPECT_NE(program->getProgram(), 0u);
    // Must be harmless even on a program that did not link.
    program->updateUniforms();
    program->release();
}

TEST_F(GLProgram, ALinkFailureAloneIsReportedByLink) {
    // Both shaders compile, but the fragment shader reads a varying the vertex shader lacks.
    const char* vertex =
        "#version 100\nattribute vec4 a_position;\n"
        "void main() { gl_Position = a_position; }\n";
    const char* fragment =
        "#version 100\nprecision lowp float;\nvarying vec4 v_missing;\n"
        "void main() { gl_FragColor = v_missing; }\n";
    auto* program = new CCGLProgram();
    ::testing::internal::CaptureStdout();
    // Each shader is valid alone, so this step succeeds; the missing varying shows up only when
    // the two are joined.
    EXPECT_TRUE(program->initWithVertexShaderByteArray(vertex, fragment));
    EXPECT_FALSE(program->link());
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Failed to link"), std::string::npos) << log;
    // The absence of a compile message lets a reader of the log tell the two kinds of failure
    // apart.
    EXPECT_EQ(log.find("Failed to compile"), std::string::npos) << log;
    program->release();
}

TEST_F(GLProgram, CompileOfANullSourceAnswersFalseAndMakesNoShader) {
    CCGLProgram program;
    GLuint shader = 0;
    EXPECT_FALSE(program.compileShader(&shader, GL_VERTEX_SHADER, nullptr));
    // The output keeps its 0, so there is no shader to delete after a null source. The same
    // program object can still compile a valid source afterwards.
    EXPECT_EQ(shader, 0u);
    EXPECT_TRUE(program.compileShader(&shader, GL_VERTEX_SHADER, ccPositionColor_vert));
    EXPECT_NE(shader, 0u);
    // The shader was not attached to a program, so the test deletes it itself.
    glDeleteShader(shader);
}

}  // namespace
