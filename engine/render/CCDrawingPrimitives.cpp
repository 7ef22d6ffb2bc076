#include "engine/render/CCDrawingPrimitives.h"

#include <cstddef>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"

namespace {

ccColor4F s_drawColor = {1, 1, 1, 1};

// The colour location of the program last used. The program itself is asked of the shader
// cache on every call rather than kept, because the cache (and the GL context under it) may be
// rebuilt between uses; a rebuilt program has the same sources and so the same location.
GLuint s_locatedProgram = 0;
GLint s_colorLocation = -1;

void draw(GLenum mode, const GLfloat* vertices, unsigned int count, const ccColor4F& color) {
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    if (program->getProgram() != s_locatedProgram) {
        s_locatedProgram = program->getProgram();
        s_colorLocation = glGetUniformLocation(s_locatedProgram, kCCUniformColor_s);
    }
    program->use();
    program->setUniformForModelViewProjectionMatrix();
    program->setUniformLocationWith4fv(s_colorLocation, &color.r, 1);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    ++g_uNumberOfDrawCalls;
}

void drawPoints(GLenum mode, const CCPoint* points, unsigned int count, const ccColor4F& color) {
    std::vector<GLfloat> vertices(2 * static_cast<std::size_t>(count));
    for (unsigned int i = 0; i < count; ++i) {
        vertices[2 * i] = points[i].x;
        vertices[2 * i + 1] = points[i].y;
    }
    draw(mode, vertices.data(), count, color);
}

}  // namespace

void ccDrawColor4F(float r, float g, float b, float a) {
    s_drawColor = {r, g, b, a};
}

void ccDrawLines(const float* vertices, unsigned int count) {
    draw(GL_LINES, vertices, count, s_drawColor);
}

void ccDrawPoly(const CCPoint* points, unsigned int count, bool closed) {
    drawPoints(closed ? GL_LINE_LOOP : GL_LINE_STRIP, points, count, s_drawColor);
}

void ccDrawSolidPoly(const CCPoint* points, unsigned int count, ccColor4F color) {
    drawPoints(GL_TRIANGLE_FAN, points, count, color);
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color) {
    const CCPoint corners[] = {origin, CCPoint(destination.x, origin.y), destination,
                               CCPoint(origin.x, destination.y)};
    ccDrawSolidPoly(corners, 4, color);
}

void ccDrawSolidTriangles(const float* vertices, unsigned int count, ccColor4F color) {
    draw(GL_TRIANGLES, vertices, count, color);
}
