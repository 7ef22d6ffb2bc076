/*
 * Builds a GL program in stages and filters its uniform writes through a per-program cache of
 * bytes. The order is initWithVertexShaderByteArray, addAttribute, link, updateUniforms: attribute
 * bindings take effect at link, and uniform locations can be queried only after it. The typed
 * setters hand their bytes to updateUniformLocation and call GL only when it returns true. That
 * cache has to mirror what GL holds, so a uniform of this program written with a direct glUniform
 * call would leave it stale and could suppress a later upload.
 */
#include "engine/render/CCGLProgram.h"

#include <cstring>
#include <string>
#include <vector>

#include <uthash.h>

#include "engine/core/CCCommon.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/kmGL.h"

// The bytes last written to one uniform location.
struct tHashUniformEntry {
    // The hash key, which must stay int-sized for the HASH_*_INT macros and unchanged while the
    // entry is in the table.
    GLint location;
    std::vector<unsigned char> value;
    UT_hash_handle hh;
};

namespace {

// The info log of a shader or a program, read with the pair of GL calls for its kind.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    // GL counts the terminating NUL in this length but not in `written`, so a three-character log
    // reports 4 and then 3; the final resize drops the extra byte.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return std::string();
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    getLog(object, length, &written, &log[0]);
    log.resize(static_cast<size_t>(written));
    return log;
}

void freeUniformCache(tHashUniformEntry*& cache) {
    tHashUniformEntry *entry, *next;
    // HASH_ITER fetches the next entry before the body runs, which is what allows deleting the
    // current one. Removing the last entry sets the caller's pointer to null through the
    // reference, so the cache can be filled again.
    HASH_ITER(hh, cache, entry, next) {
        HASH_DEL(cache, entry);
        delete entry;
    }
}

}  // namespace

CCGLProgram::CCGLProgram() = default;

CCGLProgram::~CCGLProgram() {
    // Non-zero only when link has not run, because link deletes the shaders and clears both names.
    if (m_uVertShader) glDeleteShader(m_uVertShader);
    if (m_uFragShader) glDeleteShader(m_uFragShader);
    if (m_uProgram) ccGLDeleteProgram(m_uProgram);
    freeUniformCache(m_pHashForUniforms);
}

bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vertexSource,
                                                const GLchar* fragmentSource) {
    m_uProgram = glCreateProgram();
    bool compiled = true;
    // `&=` does not short-circuit, so the fragment shader is compiled and its errors logged even
    // when the vertex shader has already failed.
    if (vertexSource) compiled &= compileShader(&m_uVertShader, GL_VERTEX_SHADER, vertexSource);
    if (fragmentSource)
        compiled &= compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fragmentSource);
    if (m_uVertShader) glAttachShader(m_uProgram, m_uVertShader);
    if (m_uFragShader) glAttachShader(m_uProgram, m_uFragShader);
    // Remembered bytes describe one GL program only. The new program has received none of them,
    // and a match with an old value would skip an upload it needs.
    freeUniformCache(m_pHashForUniforms);
    return compiled;
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source) {
    if (!source) return false;
    *shader = glCreateShader(type);
    glShaderSource(*shader, 1, &source, nullptr);
    glCompileShader(*shader);

    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        CCLog("ERROR: Failed to compile %s shader:\n%s",
              type == GL_VERTEX_SHADER ? "vertex" : "fragment",
              infoLog(*shader, glGetShaderiv, glGetShaderInfoLog).c_str());
        return false;
    }
    return true;
}

void CCGLProgram::addAttribute(const GLchar* attributeName, GLuint index) {
    glBindAttribLocation(m_uProgram, index, attributeName);
}

bool CCGLProgram::link() {
    glLinkProgram(m_uProgram);
    // GL only marks an attached shader for deletion and frees it when the program goes, so the
    // linked program is unaffected. Clearing the names keeps the destructor from deleting them a
    // second time.
    if (m_uVertShader) glDeleteShader(m_uVertShader);
    if (m_uFragShader) glDeleteShader(m_uFragShader);
    m_uVertShader = m_uFragShader = 0;
    // Programs are few and built once: the GL driver may drop what its compiler keeps between
    // compiles (the software renderer's library of built-in functions, several MiB) and make it
    // again for the next program.
    glReleaseShaderCompiler();

    GLint status = GL_FALSE;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        CCLog("ERROR: Failed to link program %u:\n%s", m_uProgram,
              infoLog(m_uProgram, glGetProgramiv, glGetProgramInfoLog).c_str());
        return false;
    }
    return true;
}

void CCGLProgram::updateUniforms() {
    // A uniform that the linked shaders don't use gives -1, and GL silently ignores writes to that
    // location.
    m_uUniforms[kCCUniformMVPMatrix] = glGetUniformLocation(m_uProgram, kCCUniformMVPMatrix_s);
    m_uUniforms[kCCUniformSampler] = glGetUniformLocation(m_uProgram, kCCUniformSampler_s);
    // glUniform calls act on the current program, so this must come before the sampler is set.
    use();
    setUniformLocationWith1i(m_uUniforms[kCCUniformSampler], 0);
}

void CCGLProgram::use() {
    ccGLUseProgram(m_uProgram);
}

bool CCGLProgram::updateUniformLocation(GLint location, const GLvoid* data,
                                        unsigned int byteCount) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    tHashUniformEntry* entry = nullptr;
    // The first write to a location always reports a change. Setting 0.5 twice therefore returns
    // true, then false, and a following 0.7 returns true again.
    HASH_FIND_INT(m_pHashForUniforms, &location, entry);
    if (!entry) {
        entry = new tHashUniformEntry{location, {bytes, bytes + byteCount}, {}};
        HASH_ADD_INT(m_pHashForUniforms, location, entry);
        return true;
    }
    // A location keeps one type, so its byte count stays the same; a different count is taken
    // as a new value rather than compared past the end of the stored one.
    if (entry->value.size() == byteCount && std::memcmp(entry->value.data(), bytes, byteCount) == 0)
        return false;
    entry->value.assign(bytes, bytes + byteCount);
    return true;
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    if (updateUniformLocation(location, &i1, sizeof i1)) glUniform1i(location, i1);
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    if (updateUniformLocation(location, &f1, sizeof f1)) glUniform1f(location, f1);
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats,
                                            unsigned int count) {
    // One vec4 compares 16 bytes, two compare 32. The test is on bits, not float values, so -0.0
    // after 0.0 counts as a change.
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * count))
        glUniform4fv(location, static_cast<GLsizei>(count), floats);
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices,
                                                  unsigned int count) {
    if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 16 * count))
        glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
}

void CCGLProgram::setUniformForModelViewProjectionMatrix() {
    kmMat4 projection, modelview, mvp;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    // With this order a vertex is transformed by the model-view matrix first and by the projection
    // second. The product is computed on each call; only the upload is skipped when it is
    // unchanged.
    kmMat4Multiply(&mvp, &projection, &modelview);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVPMatrix], mvp.mat, 1);
}
