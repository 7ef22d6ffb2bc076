#pragma once
#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "tests/support/GLTestContext.h"

class CCGLProgram;

// A test on a fresh offscreen GL context: the state cache and matrix stacks start as after a
// context was torn down, and the shader cache is purged before the context goes.
class GLRenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A texture of the given RGBA texels (rows from texture coordinate v = 0), nearest
    // filtering, clamped; made through the state cache on the active unit.
    static GLuint makeTexture(int width, int height, const std::vector<uint8_t>& texels);
    // Draws the whole surface with the program, the texture on unit 0 and one vertex colour;
    // texture coordinates run over u 0..1 and v 0..vTop. The matrix stacks give the MVP.
    static void drawQuad(CCGLProgram* program, GLuint texture, Rgba vertexColor, float vTop = 1.0f);

    GLTestContext m_context;
};
