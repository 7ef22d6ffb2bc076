#include "engine/render/ccGLStateCache.h"

#include <array>

#include "engine/render/kmGL.h"

namespace {

// The record of a value that no call has set yet: it matches nothing, so the next call goes
// through.
constexpr GLuint kNone = 0xFFFFFFFF;

struct StateRecords {
    GLuint program = kNone;
    GLenum blendSource = kNone;
    GLenum blendDestination = kNone;
    std::array<GLuint, kCCMaxTrackedTextureUnits> boundTextures;
    GLuint activeTextureUnit = 0;
    uint32_t serverState = 0;
    std::array<bool, kCCVertexAttrib_MAX> attribEnabled{};

    StateRecords() { boundTextures.fill(kNone); }
};

StateRecords s_records;

}  // namespace

void ccGLUseProgram(GLuint program) {
    if (program == s_records.program) return;
    s_records.program = program;
    glUseProgram(program);
}

void ccGLDeleteProgram(GLuint program) {
    if (program == s_records.program) s_records.program = kNone;
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum source, GLenum destination) {
    if (source == s_records.blendSource && destination == s_records.blendDestination) return;
    s_records.blendSource = source;
    s_records.blendDestination = destination;
    glBlendFunc(source, destination);
}

void ccGLActiveTexture(GLenum textureUnit) {
    const GLuint unit = textureUnit - GL_TEXTURE0;
    if (unit == s_records.activeTextureUnit) return;
    s_records.activeTextureUnit = unit;
    glActiveTexture(textureUnit);
}

void ccGLBindTexture2D(GLuint texture) {
    const GLuint unit = s_records.activeTextureUnit;
    if (unit < kCCMaxTrackedTextureUnits) {
        if (s_records.boundTextures[unit] == texture) return;
        s_records.boundTextures[unit] = texture;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void ccGLDeleteTexture(GLuint texture) {
    // GL unbinds a deleted texture from every unit, and may give its name to the next new
    // texture: a record left on any unit would skip that texture's bind.
    for (GLuint& bound : s_records.boundTextures)
        if (bound == texture) bound = kNone;
    glDeleteTextures(1, &texture);
}

void ccGLEnable(uint32_t flags) {
    const bool blend = (flags & CC_GL_BLEND) != 0;
    if (blend == ((s_records.serverState & CC_GL_BLEND) != 0)) return;
    if (blend) {
        glEnable(GL_BLEND);
        s_records.serverState |= CC_GL_BLEND;
    } else {
        glDisable(GL_BLEND);
        s_records.serverState &= ~uint32_t{CC_GL_BLEND};
    }
}

void ccGLEnableVertexAttribs(uint32_t flags) {
    for (GLuint location = 0; location < kCCVertexAttrib_MAX; ++location) {
        const bool enable = (flags & (1u << location)) != 0;
        if (enable == s_records.attribEnabled[location]) continue;
        if (enable)
            glEnableVertexAttribArray(location);
        else
            glDisableVertexAttribArray(location);
        s_records.attribEnabled[location] = enable;
    }
}

void ccGLInvalidateStateCache() {
    kmGLFreeAll();
    s_records = StateRecords();
}

void ccSetProjectionMatrixDirty() {}
