#pragma once
#include <cstddef>
#include <cstdint>

#include <GLES2/gl2.h>

// The GL state cache: remembers the program, blend factors, 2D texture of each texture unit,
// active unit, blending switch, the array buffer and which of the three vertex-attribute arrays
// are enabled and where each points, and drops the GL calls that would change nothing. Every
// program, blend, texture and attribute change of the engine goes through it; a change made
// directly in GL is not seen. Process-wide, main thread only.

// Fixed attribute locations of every program and every drawing class.
enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
    kCCVertexAttrib_MAX = 3,
};

// Attribute flags of ccGLEnableVertexAttribs.
enum : uint32_t {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex =
        kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};

// Server-state flags of ccGLEnable; blending is the only one.
enum : uint32_t {
    CC_GL_BLEND = 1 << 3,
};

// Texture units whose bound texture is remembered; binds on higher units always reach GL.
constexpr int kCCMaxTrackedTextureUnits = 16;

// Makes the program current unless it already is.
void ccGLUseProgram(GLuint program);
// Deletes the GL program; when it was current, no program is remembered as current.
void ccGLDeleteProgram(GLuint program);
void ccGLBlendFunc(GLenum source, GLenum destination);
// Takes GL_TEXTURE0 + n.
void ccGLActiveTexture(GLenum textureUnit);
// Binds the texture to GL_TEXTURE_2D of the active unit unless it is bound there already.
void ccGLBindTexture2D(GLuint texture);
// Deletes the GL texture and forgets it on every unit, so that a texture that later gets the
// same GL name is bound again.
void ccGLDeleteTexture(GLuint texture);
// Switches blending on or off as the CC_GL_BLEND bit says; other bits are ignored.
void ccGLEnable(uint32_t flags);
// Enables exactly the named attribute arrays and disables the other two.
void ccGLEnableVertexAttribs(uint32_t flags);
// Binds the buffer to GL_ARRAY_BUFFER unless it is bound there already.
void ccGLBindArrayBuffer(GLuint buffer);
// glVertexAttribPointer for one of the three attributes, dropped when the attribute already
// reads the same format from the same place (pointer and array buffer). The driver revalidates
// its vertex input after every change, so that draws from one place save that work.
void ccGLVertexAttribPointer(GLuint attribute, GLint size, GLenum type, GLboolean normalized,
                             GLsizei stride, const void* pointer);
// Points the position (`positionSize` floats), colour (4 normalised bytes) and texture-coordinate
// (2 floats) arrays at interleaved vertices of type Vertex starting at `first`: client memory,
// or an offset into the bound array buffer.
template <class Vertex>
void ccGLVertexAttribPointers(const void* first, GLint positionSize) {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // An offset into a buffer is no address: it is added as a number.
    const auto at = [first](size_t offset) {
        return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(first) + offset);
    };
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, positionSize, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Vertex, vertices)));
    ccGLVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            at(offsetof(Vertex, colors)));
    ccGLVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Vertex, texCoords)));
}
// Deletes the GL buffers and forgets every attribute that reads from one of them, and the array
// binding when it is one, so that a buffer that later gets the same GL name is set again.
void ccGLDeleteBuffers(GLsizei count, const GLuint* buffers);
// Frees the matrix stacks and forgets all state, as after the GL context was torn down.
void ccGLInvalidateStateCache();
// Told after every change of the projection; nothing depends on it.
void ccSetProjectionMatrixDirty();
