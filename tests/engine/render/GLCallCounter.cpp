/*
 * Defines GL entry points inside the test program that tally each call by kind and then forward
 * it, so drawing goes on as usual. The tallies are shared by the whole program and only grow. A
 * counter object keeps a snapshot of them and answers the difference, so several counters can
 * overlap without disturbing each other.
 */
#include "tests/engine/render/GLCallCounter.h"

#include <dlfcn.h>

#include <GLES2/gl2.h>

namespace {

// Calls of each kind since the program started.
std::array<int, static_cast<size_t>(GLCall::count)> s_totals{};

void count(GLCall call) {
    // The enumerator's value is the index, which is why the enum's last entry can size the array.
    ++s_totals[static_cast<size_t>(call)];
}

// The GL library's own entry point of the name, which the definitions below hide.
template <typename Function>
Function libraryEntry(Function, const char* name) {
    // RTLD_NEXT looks past the program's own definition. A lookup that found the wrapper itself
    // would make it call itself without end. The unnamed first parameter only lets the compiler
    // deduce the pointer type.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Defines a GL entry point that counts the call as the kind, then makes it.
#define COUNTED_GL_CALL(kind, name, parameters, arguments)    \
    extern "C" void GL_APIENTRY name parameters {             \
        count(GLCall::kind);                                  \
        static const auto entry = libraryEntry(&name, #name); \
        entry arguments;                                      \
    }

// Each wrapper looks its entry up once, on its first call. The parameters must match the
// declaration in gl2.h, and since no result is passed back, the macro suits only entry points that
// return void.
COUNTED_GL_CALL(useProgram, glUseProgram, (GLuint program), (program))
COUNTED_GL_CALL(deleteProgram, glDeleteProgram, (GLuint program), (program))
COUNTED_GL_CALL(blendFunc, glBlendFunc, (GLenum source, GLenum destination), (source, destination))
COUNTED_GL_CALL(activeTexture, glActiveTexture, (GLenum unit), (unit))
COUNTED_GL_CALL(bindTexture, glBindTexture, (GLenum target, GLuint texture), (target, texture))
COUNTED_GL_CALL(deleteTextures, glDeleteTextures, (GLsizei n, const GLuint* textures),
                (n, textures))
COUNTED_GL_CALL(enable, glEnable, (GLenum capability), (capability))
COUNTED_GL_CALL(disable, glDisable, (GLenum capability), (capability))
COUNTED_GL_CALL(enableVertexAttribArray, glEnableVertexAttribArray, (GLuint index), (index))
COUNTED_GL_CALL(disableVertexAttribArray, glDisableVertexAttribArray, (GLuint index), (index))
COUNTED_GL_CALL(uniform1i, glUniform1i, (GLint location, GLint value), (location, value))
COUNTED_GL_CALL(uniform1f, glUniform1f, (GLint location, GLfloat value), (location, value))
COUNTED_GL_CALL(uniform4fv, glUniform4fv, (GLint location, GLsizei n, const GLfloat* value),
                (location, n, value))
COUNTED_GL_CALL(uniformMatrix4fv, glUniformMatrix4fv,
                (GLint location, GLsizei n, GLboolean transpose, const GLfloat* value),
                (location, n, transpose, value))
COUNTED_GL_CALL(vertexAttribPointer, glVertexAttribPointer,
                (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                 const void* pointer),
                (index, size, type, normalized, stride, pointer))
COUNTED_GL_CALL(bindBuffer, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
#undef COUNTED_GL_CALL

GLCallCounter::GLCallCounter() : m_start(s_totals) {}

int GLCallCounter::operator[](GLCall call) const {
    const auto index = static_cast<size_t>(call);
    // With a total of 7 at the snapshot and 9 now, the answer is 2.
    return s_totals[index] - m_start[index];
}

void GLCallCounter::restart() {
    m_start = s_totals;
}
