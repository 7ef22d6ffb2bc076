/*
 * Keeps a copy of selected GL state and leaves out calls that would set what is already set. The
 * setters compare their arguments with s_records, update the record and then call GL, while the
 * delete functions first forget records that name the deleted object. This works as long as the
 * state is changed through these functions; a direct GL call leaves a record that no longer
 * matches and may cause a needed call to be skipped. After the GL context is replaced,
 * ccGLInvalidateStateCache has to run before the other functions are used.
 */
#include "engine/render/ccGLStateCache.h"

#include <array>

#include "engine/render/kmGL.h"

namespace {

// The record of a value that no call has set yet: it matches nothing, so the next call goes
// through.
constexpr GLuint kNone = 0xFFFFFFFF;

// Where an attribute array reads; a record with no size matches no call.
struct AttribPointer {
    GLint size = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    const void* pointer = nullptr;
    GLuint buffer = kNone;

    // All six fields count, since a difference in any of them makes the attribute read other data.
    bool same(const AttribPointer& other) const {
        return size == other.size && type == other.type && normalized == other.normalized &&
               stride == other.stride && pointer == other.pointer && buffer == other.buffer;
    }
};

// Names and blend factors start as kNone, so their first call goes through. The active unit, the
// blend switch and the attribute switches instead start at the values a new GL context has: unit
// 0, blending off, arrays disabled.
struct StateRecords {
    GLuint program = kNone;
    GLenum blendSource = kNone;
    GLenum blendDestination = kNone;
    std::array<GLuint, kCCMaxTrackedTextureUnits> boundTextures;
    GLuint activeTextureUnit = 0;
    uint32_t serverState = 0;
    std::array<bool, kCCVertexAttrib_MAX> attribEnabled{};
    GLuint arrayBuffer = kNone;
    std::array<AttribPointer, kCCVertexAttrib_MAX> attribPointers{};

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
    // GL may give the name to a later program, and the old record would then skip its
    // glUseProgram.
    if (program == s_records.program) s_records.program = kNone;
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum source, GLenum destination) {
    // GL sets both factors in one call, so a change in either one sends both.
    if (source == s_records.blendSource && destination == s_records.blendDestination) return;
    s_records.blendSource = source;
    s_records.blendDestination = destination;
    glBlendFunc(source, destination);
}

void ccGLActiveTexture(GLenum textureUnit) {
    // The record holds an index from 0, which also selects the entry in boundTextures: GL_TEXTURE0
    // + 2 becomes 2.
    const GLuint unit = textureUnit - GL_TEXTURE0;
    if (unit == s_records.activeTextureUnit) return;
    s_records.activeTextureUnit = unit;
    glActiveTexture(textureUnit);
}

void ccGLBindTexture2D(GLuint texture) {
    const GLuint unit = s_records.activeTextureUnit;
    // Units beyond the tracked ones have no record, so their binds go to GL each time.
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

// The flags give the whole wanted state, so a missing CC_GL_BLEND bit turns blending off. Other
// bits have no effect.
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

// Bit n stands for attribute location n, and locations whose bit is missing are switched off. With
// flags 5 (binary 101), locations 0 and 2 end enabled and the rest disabled, with GL calls just
// for those that change.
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

void ccGLBindArrayBuffer(GLuint buffer) {
    if (buffer == s_records.arrayBuffer) return;
    s_records.arrayBuffer = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

// GL stores the bound array buffer along with the pointer, so the buffer is compared too: offset 0
// in buffer 3 and offset 0 in buffer 4 are different sources.
void ccGLVertexAttribPointer(GLuint attribute, GLint size, GLenum type, GLboolean normalized,
                             GLsizei stride, const void* pointer) {
    // The array buffer is part of where the attribute reads: with none known, nothing matches.
    const AttribPointer wanted{size, type, normalized, stride, pointer, s_records.arrayBuffer};
    if (attribute < kCCVertexAttrib_MAX && s_records.arrayBuffer != kNone) {
        AttribPointer& record = s_records.attribPointers[attribute];
        if (record.same(wanted)) return;
        record = wanted;
    }
    glVertexAttribPointer(attribute, size, type, normalized, stride, pointer);
}

// The records are cleared before the names are deleted, because GL may hand a deleted name to the
// next new buffer. A leftover record would then match and skip a pointer or bind call that the new
// buffer needs.
void ccGLDeleteBuffers(GLsizei count, const GLuint* buffers) {
    for (GLsizei i = 0; i < count; ++i) {
        if (buffers[i] == 0) continue;  // no buffer: GL ignores it
        for (AttribPointer& record : s_records.attribPointers)
            if (record.buffer == buffers[i]) record = AttribPointer();
        // GL drops the binding of a deleted buffer; kNone makes the next bind go through whatever
        // buffer it names, 0 included.
        if (s_records.arrayBuffer == buffers[i]) s_records.arrayBuffer = kNone;
    }
    glDeleteBuffers(count, buffers);
}

// Afterwards the first program, blend function, texture bind and array buffer go to GL again. The
// active unit, blending and attribute switches are assumed to have a new context's initial values,
// so this belongs with a newly made context.
void ccGLInvalidateStateCache() {
    kmGLFreeAll();
    s_records = StateRecords();
}

// Does nothing, as no record here depends on the projection matrix.
void ccSetProjectionMatrixDirty() {}
