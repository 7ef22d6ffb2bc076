/*
 * Chooses the window's GL buffers through SDL, makes the OpenGL ES 2.0 context over that window
 * and tracks the drawable size. requestSurface only sets attributes, which SDL reads when the
 * window and context are made, so it has to run before both. The backing size stays 0 x 0 until
 * resizeFromLayer has run, and that is called again whenever the window changes.
 */
#include "engine/platform/CCES2Renderer.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/CCCommon.h"

void CCReportGLErrors(const char* place, int line) {
    // GL may hold several error flags and each glGetError call returns and clears one, so the loop
    // runs until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        CCLog("OpenGL error 0x%04X in %s %d", error, place, line);
}

void CCES2Renderer::requestSurface(GLenum depthFormat, GLenum pixelFormat, bool preserveBackbuffer,
                                   bool multiSampling, unsigned samples) {
    // SDL's attributes are global and stay set, so values from an earlier request are dropped
    // first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Any format other than RGB565 gets 8 bits for each of the four channels; RGB565 gets 5, 6 and
    // 5 bits and no alpha.
    const bool rgb565 = pixelFormat == kCCGLColorFormatRGB565;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, rgb565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, rgb565 ? 0 : 8);
    // A depth format that is not listed leaves both sizes at 0. kCCGLDepthFormat24Stencil8 gives
    // 24 depth bits here and 8 stencil bits below.
    int depthBits = 0;
    if (depthFormat == kCCGLDepthFormat16) depthBits = 16;
    if (depthFormat == kCCGLDepthFormat24 || depthFormat == kCCGLDepthFormat24Stencil8)
        depthBits = 24;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depthFormat == kCCGLDepthFormat24Stencil8 ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_RETAINED_BACKING, preserveBackbuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multiSampling ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multiSampling ? static_cast<int>(samples) : 0);
}

std::unique_ptr<CCES2Renderer> CCES2Renderer::create(SDL_Window* window, GLenum depthFormat,
                                                     GLenum pixelFormat, bool multiSampling) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        CCLog("engine: no OpenGL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<CCES2Renderer> renderer(new CCES2Renderer());
    renderer->m_window = window;
    renderer->m_context = context;
    renderer->m_depthFormat = depthFormat;
    renderer->m_pixelFormat = pixelFormat;
    renderer->m_multiSampling = multiSampling;
    if (multiSampling) {
        int samples = 0;
        // The driver may grant another number of samples than was asked for, so the number in use
        // is read back from the context.
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        renderer->m_samplesToUse = static_cast<unsigned>(samples);
    }
    CCReportGLErrors("CCES2Renderer::create", __LINE__);
    return renderer;
}

CCES2Renderer::~CCES2Renderer() {
    CCLog("engine: deallocing %s", description().c_str());
    // The context is released before it is deleted, but only if it is the current one; another
    // renderer's current context stays in place.
    if (SDL_GL_GetCurrentContext() == m_context) SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
}

void CCES2Renderer::makeCurrent() const {
    SDL_GL_MakeCurrent(m_window, m_context);
}

bool CCES2Renderer::resizeFromLayer() {
    // The GL calls below act on whichever context is current, so this one is selected first.
    makeCurrent();
    // The drawable size is in pixels, which can differ from the window's size on a high-density
    // display.
    SDL_GL_GetDrawableSize(m_window, &m_backingWidth, &m_backingHeight);
    CCLog("engine: surface size: %dx%d", m_backingWidth, m_backingHeight);
    CCReportGLErrors("CCES2Renderer::resizeFromLayer", __LINE__);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        CCLog("Failed to make complete framebuffer object 0x%X", status);
        return false;
    }
    return true;
}

CCSize CCES2Renderer::backingSize() const {
    return CCSize(static_cast<float>(m_backingWidth), static_cast<float>(m_backingHeight));
}

std::string CCES2Renderer::description() const {
    char text[96];
    std::snprintf(text, sizeof text, "<CCES2Renderer = %p | size = %ix%i>",
                  static_cast<const void*>(this), m_backingWidth, m_backingHeight);
    return text;
}
