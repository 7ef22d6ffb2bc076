#pragma once
#include <memory>
#include <string>

#include <GLES2/gl2.h>

#include "engine/core/CCGeometry.h"

struct SDL_Window;

// GL formats of the drawable surface.
constexpr GLenum kCCGLColorFormatRGB565 = 0x8D62;      // GL_RGB565
constexpr GLenum kCCGLColorFormatRGBA8 = 0x8058;       // GL_RGBA8_OES
constexpr GLenum kCCGLDepthFormat16 = 0x81A5;          // GL_DEPTH_COMPONENT16
constexpr GLenum kCCGLDepthFormat24 = 0x81A6;          // GL_DEPTH_COMPONENT24_OES
constexpr GLenum kCCGLDepthFormat24Stencil8 = 0x88F0;  // GL_DEPTH24_STENCIL8_OES

// The OpenGL ES 2.0 context of the surface view and the size of its drawable surface. The
// window system keeps the colour, depth and stencil buffers of the window: asking for them
// (requestSurface) comes before the window is made, the context after. Owns its context.
class CCES2Renderer {
public:
    // Asks for the buffers the next window gets: colour of `pixelFormat`, depth and stencil of
    // `depthFormat` (0: none), retained contents, and multisampling with up to `samples`.
    static void requestSurface(GLenum depthFormat, GLenum pixelFormat, bool preserveBackbuffer,
                               bool multiSampling, unsigned samples);
    // A context over the window, made current; null (with a diagnostic) when it cannot be made.
    static std::unique_ptr<CCES2Renderer> create(SDL_Window* window, GLenum depthFormat,
                                                 GLenum pixelFormat, bool multiSampling);
    ~CCES2Renderer();
    CCES2Renderer(const CCES2Renderer&) = delete;
    CCES2Renderer& operator=(const CCES2Renderer&) = delete;

    // Reads the surface's size after the window changed; false when its frame buffer is not
    // complete.
    bool resizeFromLayer();
    // Makes the context current on this thread again.
    void makeCurrent() const;

    CCSize backingSize() const;
    int getBackingWidth() const { return m_backingWidth; }
    int getBackingHeight() const { return m_backingHeight; }
    GLenum getDepthFormat() const { return m_depthFormat; }
    GLenum getPixelFormat() const { return m_pixelFormat; }
    bool isMultiSampling() const { return m_multiSampling; }
    unsigned getSamplesToUse() const { return m_samplesToUse; }
    std::string description() const;

private:
    CCES2Renderer() = default;

    SDL_Window* m_window = nullptr;  // not owned
    void* m_context = nullptr;       // the SDL GL context, owned
    int m_backingWidth = 0;
    int m_backingHeight = 0;
    unsigned m_samplesToUse = 0;
    bool m_multiSampling = false;
    GLenum m_depthFormat = 0;
    GLenum m_pixelFormat = kCCGLColorFormatRGBA8;
};

// Logs every pending GL error with the place it was found.
void CCReportGLErrors(const char* place, int line);
