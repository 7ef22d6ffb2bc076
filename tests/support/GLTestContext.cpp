/*
 * Sets up an off-screen GL ES 2.0 context through EGL and reads its pixels back. The constructor
 * goes from display to configuration to context and surface and stops at the first failure with
 * m_error set, so ok() has to be checked before drawing. readFrame passes the surface's size to
 * readBoundFrame, which reads whichever frame buffer is bound and turns GL's bottom-up rows
 * top-down; readPixel keeps GL's own coordinates.
 */
#include "tests/support/GLTestContext.h"

#include <cstring>
#include <vector>

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

GLTestContext::GLTestContext(int width, int height) : m_width(width), m_height(height) {
    m_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr)) {
        m_error = "no EGL display on the surfaceless platform";
        return;
    }
    // EGL treats the colour, depth and stencil sizes as minimums. The list is read in pairs of
    // name and value and must end with EGL_NONE.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config;
    EGLint configCount = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be tested as well.
    if (!eglChooseConfig(m_display, configAttributes, &config, 1, &configCount) ||
        configCount < 1) {
        m_error = "no RGBA8 GL ES 2.0 configuration with depth and stencil";
        return;
    }
    // The bound API decides what kind of context eglCreateContext makes, so it is set first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttributes);
    // The handles are tested first, so eglMakeCurrent is not reached without both a context and a
    // surface.
    if (m_context == EGL_NO_CONTEXT || m_surface == EGL_NO_SURFACE ||
        !eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
        m_error = "cannot make a GL ES 2.0 context current";
        return;
    }
    glViewport(0, 0, width, height);
}

GLTestContext::~GLTestContext() {
    if (m_display == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a surface or context that is still current, so both are released
    // from the thread first.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    // The display stays initialised for the rest of the process: terminating it unloads the
    // GL driver, whose globals the leak checker then no longer sees as roots.
    eglReleaseThread();
}

RgbaImage readBoundFrame(int width, int height) {
    RgbaImage frame;
    readBoundFrame(width, height, frame);
    return frame;
}

void readBoundFrame(int width, int height, RgbaImage& into) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // An image that already has the right size keeps its buffer, so repeated reads of one size
    // allocate no new frame.
    if (into.width() != width || into.height() != height)
        into = RgbaImage(width, height, std::vector<uint8_t>(rowBytes * height));
    std::vector<uint8_t>& pixels = into.pixels();
    // An alignment of 1 keeps GL from padding the rows: at 8, a row of 3 pixels (12 bytes) would
    // take up 16 and no longer match rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // GL's first row is the bottom one: the rows are swapped in place, pair by pair (a second
    // frame-sized buffer cost the legibility readings, which read frames of the design's size
    // over and over, fresh pages each time).
    std::vector<uint8_t> row(rowBytes);
    // With height 5, rows 0 and 4 change places, then 1 and 3, and the middle row 2 stays where it
    // is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = &pixels[top * rowBytes];
        uint8_t* lower = &pixels[bottom * rowBytes];
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
}

RgbaImage GLTestContext::readFrame() const {
    return readBoundFrame(m_width, m_height);
}

Rgba GLTestContext::readPixel(int x, int y) const {
    // Zeroed because GL writes nothing when it refuses a read; the answer is then transparent
    // black.
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}
