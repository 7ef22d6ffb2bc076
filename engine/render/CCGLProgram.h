#pragma once
#include <GLES2/gl2.h>

#include "engine/core/CCObject.h"

struct tHashUniformEntry;

// Slots of the built-in uniform locations.
enum {
    kCCUniformMVPMatrix = 0,
    kCCUniformSampler = 1,
    kCCUniform_MAX = 2,
};

// Built-in uniforms: the model-view-projection matrix and the sampler (always texture unit 0).
constexpr const char* kCCUniformMVPMatrix_s = "u_MVPMatrix";
constexpr const char* kCCUniformSampler_s = "u_texture";
// Uniforms that users look up themselves with getProgram().
constexpr const char* kCCUniformColor_s = "u_color";
constexpr const char* kCCUniformPointSize_s = "u_pointSize";
constexpr const char* kCCUniformAlphaTestValue_s = "u_alpha_value";

// Attribute names, bound to the fixed locations of ccGLStateCache.h.
constexpr const char* kCCAttributeNamePosition = "a_position";
constexpr const char* kCCAttributeNameColor = "a_color";
constexpr const char* kCCAttributeNameTexCoord = "a_texCoord";

// One GL program: compiled from a vertex and a fragment shader text, its attributes bound to
// the fixed locations, linked. It remembers the bytes last written to each of its uniforms and
// uploads a uniform only when they change. The program owns its GL program and, until link,
// its shaders. A shader that fails to compile or a program that fails to link is logged with
// GL's info log; the object stays usable and simply draws nothing. Main thread only.
class CCGLProgram : public CCObject {
public:
    CCGLProgram();
    ~CCGLProgram() override;

    // Creates the GL program and compiles and attaches each source that is not null (a shader
    // that failed to compile is attached all the same, and link fails). False when a source
    // failed to compile.
    bool initWithVertexShaderByteArray(const GLchar* vertexSource, const GLchar* fragmentSource);
    // Compiles one shader of the type from a NUL-terminated text into *shader. False for a null
    // source (nothing is created) and when the compile fails (logged).
    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
    // Binds an attribute name to a location; before link.
    void addAttribute(const GLchar* attributeName, GLuint index);
    // Links, then deletes the shaders. False when the link fails (logged).
    bool link();
    // Looks up the built-in uniforms, makes the program current and points u_texture at unit 0.
    void updateUniforms();
    // Makes the program current through the state cache.
    void use();

    // These write to the current program: call use() first. Each uploads only when the bytes
    // differ from those last written to the location.
    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices,
                                         unsigned int count);
    // Writes projection x model-view (the tops of the matrix stacks) to u_MVPMatrix.
    void setUniformForModelViewProjectionMatrix();

    // Remembers the bytes as the location's value; true when they differ from those remembered
    // (or none were), that is when GL must be told.
    bool updateUniformLocation(GLint location, const GLvoid* data, unsigned int byteCount);

    GLuint getProgram() const { return m_uProgram; }

private:
    GLuint m_uProgram = 0;
    GLuint m_uVertShader = 0;
    GLuint m_uFragShader = 0;
    GLint m_uUniforms[kCCUniform_MAX] = {-1, -1};
    tHashUniformEntry* m_pHashForUniforms = nullptr;  // owned, with each entry's value copy
};
