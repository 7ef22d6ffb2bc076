/*
 * Sets up a window surface and the director for a test and feeds them input through SDL's event
 * queue. The helpers for text, keys and the wheel each fill in an event and hand it to post(),
 * which addresses it to the test's window. Nothing is handled until pumpEvents() runs the event
 * loop; readFrame() then copies back what was drawn.
 */
#include "tests/support/SurfaceViewTest.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/platform/CCEGLView.h"
#include "engine/platform/CCES2Renderer.h"
#include "engine/platform/CCEventLoop.h"
#include "engine/platform/EAGLView.h"

void SurfaceViewTest::SetUp() {
    EngineTest::SetUp();
    surface = EAGLView::viewWithFrame(m_width, m_height, kEAGLColorFormatRGBA8,
                                      kCCGLDepthFormat24Stencil8);
    // A failed assertion returns from SetUp, so the lines below can rely on the surface.
    ASSERT_TRUE(surface) << "no offscreen GL ES 2.0 window";
    director = CCDirector::sharedDirector();
    glView = CCEGLView::sharedOpenGLView();
    director->setOpenGLView(glView);
    director->setProjection(kCCDirectorProjection2D);
}

void SurfaceViewTest::TearDown() {
    EngineTest::TearDown();
    surface.reset();
    // SDL's queue belongs to the whole process, so events left in it could reach the next test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SurfaceViewTest::post(SDL_Event event) {
    // SDL keeps the window id in a different union member for each kind of event; kinds not listed
    // are queued unchanged.
    const Uint32 window = SDL_GetWindowID(surface->window());
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: event.key.windowID = window; break;
        case SDL_TEXTINPUT: event.text.windowID = window; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: event.button.windowID = window; break;
        case SDL_MOUSEMOTION: event.motion.windowID = window; break;
        case SDL_MOUSEWHEEL: event.wheel.windowID = window; break;
        default: break;
    }
    SDL_PushEvent(&event);
}

void SurfaceViewTest::type(const char* text) {
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is not written, so the text stays terminated;
    // longer text is cut.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    post(event);
}

void SurfaceViewTest::press(int keycode) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = keycode;
    post(event);
}

void SurfaceViewTest::pressEscape() {
    press(SDLK_ESCAPE);
}

void SurfaceViewTest::turnWheel(int notches, int x, int y, bool flipped) {
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    post(event);
}

// The bound on rounds keeps a handler that queues a new event each time from hanging the test.
void SurfaceViewTest::pumpEvents() {
    // Events posted while events are handled (the keyboard's news) wait for the next round.
    for (int round = 0; round < kMaxEventRounds && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
         ++round)
        CCEventLoop::sharedEventLoop()->processEvents();
}

RgbaImage SurfaceViewTest::readFrame() const {
    const int width = surface->getWidth();
    const int height = surface->getHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    // Rows are packed without padding, to match rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // OpenGL returns the bottom row first, so at a height of 64 the top row is copied from row 63.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[y * rowBytes], &bottomUp[(height - 1 - y) * rowBytes], rowBytes);
    return RgbaImage(width, height, std::move(topDown));
}
