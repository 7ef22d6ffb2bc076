#pragma once
#include <string>

#include <EGL/egl.h>

#include "tests/support/RgbaImage.h"

// An OpenGL ES 2.0 context on Mesa's software rasteriser, made without any display (EGL's
// surfaceless platform) and drawing into an off-screen surface of the given size with RGBA8
// colour, 24-bit depth and 8-bit stencil. It is current on the constructing thread while the
// object lives; one at a time per process. llvmpipe draws the same pixels on every run.
class GLTestContext {
public:
    static constexpr int kDefaultSize = 64;

    explicit GLTestContext(int width = kDefaultSize, int height = kDefaultSize);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    // False when the context could not be made; error() says why.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The bound frame buffer's pixels over the surface's size, rows from the top.
    RgbaImage readFrame() const;
    // One pixel of the bound frame buffer in GL window coordinates (origin bottom left).
    Rgba readPixel(int x, int y) const;

private:
    int m_width;
    int m_height;
    std::string m_error;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
};

// The bound frame buffer's pixels over the lower left width x height, rows from the top.
RgbaImage readBoundFrame(int width, int height);
// The same into the image, whose pixels are reused when it has that size already.
void readBoundFrame(int width, int height, RgbaImage& into);
