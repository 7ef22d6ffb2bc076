#include "engine/platform/EAGLView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCIMEDelegate.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCKeypadDispatcher.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/CCTouchHandler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCSet.h"
#include "engine/platform/CCEGLView.h"
#include "engine/platform/CCES2Renderer.h"

namespace {
EAGLView* s_sharedView = nullptr;

// Starts SDL's video subsystem and loads the GL driver once for the process; both stay up to
// its end, because unloading the driver would leave its memory unreachable.
bool startVideo() {
    static const bool started = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            CCLog("engine: no display: %s", SDL_GetError());
            return false;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            CCLog("engine: no OpenGL ES driver: %s", SDL_GetError());
            return false;
        }
        return true;
    }();
    return started;
}

// The event type of the keyboard notifications, registered once.
Uint32 keyboardEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

// The event that asks the view to lay itself out again.
Uint32 eaglLayoutEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

GLenum glColorFormat(const char* pixelFormat) {
    return std::strcmp(pixelFormat, kEAGLColorFormatRGB565) == 0 ? kCCGLColorFormatRGB565
                                                                 : kCCGLColorFormatRGBA8;
}

// Receivers that share their touches (a map or a list scrolls and zooms with them and lets them
// go on to the receivers ranked after it) keep them while this lives: a wheel's pinch belongs to
// the first of them that takes a finger. What is ranked after the map never sees the pinch: the
// map's own touch machine follows one finger at a time, reads a finger that leaves where it went
// down as a tap and one on the selected building as a drag, and would select or move a building
// under the wheel. The handlers are retained while they keep.
class SharingReceiversKeep {
public:
    SharingReceiversKeep() {
        if (!CCDirector::directorExists()) return;
        for (CCObject* object :
             *CCDirector::sharedDirector()->getTouchDispatcher()->getTargetedHandlers()) {
            auto* handler = static_cast<CCTargetedTouchHandler*>(object);
            if (handler->isSwallowsTouches()) continue;
            handler->setSwallowsTouches(true);
            handler->retain();
            m_handlers.push_back(handler);
        }
    }
    ~SharingReceiversKeep() {
        for (CCTargetedTouchHandler* handler : m_handlers) {
            handler->setSwallowsTouches(false);
            handler->release();
        }
    }
    SharingReceiversKeep(const SharingReceiversKeep&) = delete;
    SharingReceiversKeep& operator=(const SharingReceiversKeep&) = delete;

    // Whether one of them holds both fingers of a pinch just begun, rather than a control, a
    // button or a popup keeping one of them for a press of its own. No other touch is down.
    bool oneHoldsBothFingers() const {
        return std::any_of(m_handlers.begin(), m_handlers.end(), [](CCTargetedTouchHandler* h) {
            return h->getClaimedTouches()->count() == 2;
        });
    }

private:
    std::vector<CCTargetedTouchHandler*> m_handlers;
};

void scaleRect(CCRect& rect, float sx, float sy) {
    rect.setRect(rect.origin.x * sx, rect.origin.y * sy, rect.size.width * sx,
                 rect.size.height * sy);
}
}  // namespace

std::unique_ptr<EAGLView> EAGLView::viewWithFrame(int width, int height, const char* pixelFormat,
                                                  GLenum depthFormat, bool preserveBackbuffer,
                                                  bool multiSampling, unsigned numberOfSamples) {
    if (!startVideo()) return nullptr;
    const char* format = std::strcmp(pixelFormat, kEAGLColorFormatRGB565) == 0
                             ? kEAGLColorFormatRGB565
                             : kEAGLColorFormatRGBA8;
    CCES2Renderer::requestSurface(depthFormat, glColorFormat(format), preserveBackbuffer,
                                  multiSampling, numberOfSamples);
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        CCLog("engine: no window of %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<CCES2Renderer> renderer =
        CCES2Renderer::create(window, depthFormat, glColorFormat(format), multiSampling);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The display link paces the frames; presenting does not wait for the screen.
    SDL_GL_SetSwapInterval(0);

    std::unique_ptr<EAGLView> view(new EAGLView());
    view->m_window = window;
    view->m_renderer = std::move(renderer);
    view->m_pixelFormat = format;
    view->m_depthFormat = depthFormat;
    view->m_multiSampling = multiSampling;
    view->m_renderer->resizeFromLayer();
    view->m_size = view->m_renderer->backingSize();
    // Text input runs only while a text receiver holds the keyboard.
    SDL_StopTextInput();
    s_sharedView = view.get();
    return view;
}

EAGLSubview::~EAGLSubview() {
    removeFromSuperview();
}

void EAGLSubview::removeFromSuperview() {
    if (m_superview) m_superview->removeSubview(this);
}

EAGLView::~EAGLView() {
    for (EAGLSubview* view : m_subviews) view->m_superview = nullptr;
    if (s_sharedView == this) s_sharedView = nullptr;
    m_renderer.reset();
    SDL_DestroyWindow(m_window);
}

EAGLView* EAGLView::sharedEGLView() {
    return s_sharedView;
}

float EAGLView::getContentScaleFactor() const {
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(m_window, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(m_window, &pixelsWide, &pixelsHigh);
    return pointsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1.0f;
}

int EAGLView::getWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return width;
}

int EAGLView::getHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return height;
}

void EAGLView::swapBuffers() {
    if (!m_subviews.empty()) {
        const int width = getWidth();
        const int height = getHeight();
        // A subview may take itself off while drawing; the walk goes over a copy.
        const std::vector<EAGLSubview*> views = m_subviews;
        for (EAGLSubview* view : views) view->drawRect(width, height);
    }
    SDL_GL_SwapWindow(m_window);
    // One frame in flight. Presenting does not wait for the screen (the display link paces
    // the frames), and a surface that nothing presents (the offscreen driver) never waits at
    // all: a renderer that draws behind the frames, as a software one does, would queue frame
    // after frame, hundreds of MiB of them on a machine with few cores. The frame is done
    // before the next one starts.
    glFinish();
}

void EAGLView::addSubview(EAGLSubview* view) {
    view->removeFromSuperview();
    m_subviews.push_back(view);
    view->m_superview = this;
}

void EAGLView::removeSubview(EAGLSubview* view) {
    const auto found = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (found == m_subviews.end()) return;
    m_subviews.erase(found);
    view->m_superview = nullptr;
}

void EAGLView::layoutSubviews() {
    m_renderer->resizeFromLayer();
    m_size = m_renderer->backingSize();
    CCEGLView* glView = CCEGLView::existingOpenGLView();
    if (!glView) return;
    glView->surfaceResized(m_size.width, m_size.height);
    if (CCDirector::directorExists() && CCDirector::sharedDirector()->getOpenGLView() == glView)
        CCDirector::sharedDirector()->drawScene();
}

void EAGLView::setNeedsLayout() {
    SDL_Event event = {};
    event.type = eaglLayoutEventType();
    event.user.windowID = SDL_GetWindowID(m_window);
    SDL_PushEvent(&event);
}

void EAGLView::setTitle(const char* title) {
    SDL_SetWindowTitle(m_window, title);
}

void EAGLView::removeFromSuperview() {
    SDL_HideWindow(m_window);
}

bool EAGLView::becomeFirstResponder() {
    if (!m_isUseUITextField) return true;
    m_isUseUITextField = false;
    SDL_StartTextInput();
    if (!m_keyboardPosted) {
        postKeyboardNotification(kWillShow);
        postKeyboardNotification(kDidShow);
        m_keyboardPosted = true;
    }
    return true;
}

bool EAGLView::resignFirstResponder() {
    if (m_isUseUITextField) return true;
    m_isUseUITextField = true;
    SDL_StopTextInput();
    if (m_keyboardPosted) {
        postKeyboardNotification(kWillHide);
        postKeyboardNotification(kDidHide);
        m_keyboardPosted = false;
    }
    return true;
}

void EAGLView::postKeyboardNotification(KeyboardNotification kind) {
    // Delivered by the event loop, as the window system delivers its own notifications: the
    // receivers never hear of the keyboard inside the call that asked for it.
    SDL_Event event = {};
    event.type = keyboardEventType();
    event.user.windowID = SDL_GetWindowID(m_window);
    event.user.code = kind;
    SDL_PushEvent(&event);
}

CCIMEKeyboardNotificationInfo EAGLView::keyboardInfo(bool showing) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float band = h * kKeyboardHeightShare;
    // In the view's points, origin top left: the band below the view, and across its bottom.
    const CCRect hidden(0, h, w, band);
    const CCRect shown(0, h - band, w, band);

    CCIMEKeyboardNotificationInfo info;
    info.begin = showing ? hidden : shown;
    info.end = showing ? shown : hidden;
    info.duration = kKeyboardAnimationSeconds;
    // Origin to the bottom left, points to pixels, then pixels to design points.
    for (CCRect* rect : {&info.begin, &info.end}) {
        rect->origin.y = h - rect->origin.y - rect->size.height;
        const float scale = getContentScaleFactor();
        scaleRect(*rect, scale, scale);
    }
    const CCEGLView* glView = CCEGLView::existingOpenGLView();
    if (!glView) return info;
    const float oy = glView->getViewPortRect().origin.y;
    if (oy < 0) {
        info.begin.origin.y += oy;
        info.begin.size.height -= oy;
        info.end.size.height -= oy;
    }
    scaleRect(info.begin, 1.0f / glView->getScaleX(), 1.0f / glView->getScaleY());
    scaleRect(info.end, 1.0f / glView->getScaleX(), 1.0f / glView->getScaleY());
    return info;
}

void EAGLView::onKeyboardNotification(KeyboardNotification kind) {
    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    CCIMEKeyboardNotificationInfo info = keyboardInfo(kind == kWillShow || kind == kDidShow);
    switch (kind) {
        case kWillShow: dispatcher->dispatchKeyboardWillShow(info); break;
        case kDidShow:
            dispatcher->dispatchKeyboardDidShow(info);
            m_isKeyboardShown = true;
            break;
        case kWillHide: dispatcher->dispatchKeyboardWillHide(info); break;
        case kDidHide:
            dispatcher->dispatchKeyboardDidHide(info);
            m_isKeyboardShown = false;
            break;
    }
}

void EAGLView::handleEvent(const SDL_Event& event) {
    if (event.type == eaglLayoutEventType()) {
        if (event.user.windowID == SDL_GetWindowID(m_window)) layoutSubviews();
        return;
    }
    if (event.type == keyboardEventType()) {
        if (event.user.windowID == SDL_GetWindowID(m_window))
            onKeyboardNotification(static_cast<KeyboardNotification>(event.user.code));
        return;
    }
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.windowID == SDL_GetWindowID(m_window) &&
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                layoutSubviews();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.windowID == SDL_GetWindowID(m_window)) takeKeyboardFocus();
            handleTouchEvent(event);
            break;
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleTouchEvent(event); break;
        case SDL_MOUSEWHEEL: handleWheelEvent(event); break;
        case SDL_TEXTINPUT: handleTextEvent(event); break;
        case SDL_KEYDOWN: handleKeyEvent(event); break;
        default: break;
    }
}

void EAGLView::takeKeyboardFocus() {
    // A window manager gives the keyboard to the window that a press lands on. Without one
    // nothing gives it back once another window took it (a message box takes it when it shows
    // and leaves it to nobody when it goes), and typed text would reach no window.
    if (SDL_GetKeyboardFocus() != m_window) SDL_SetWindowInputFocus(m_window);
}

void EAGLView::handleTouchEvent(const SDL_Event& event) {
    const float scale = getContentScaleFactor();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches that SDL also reports as mouse clicks arrive as fingers already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == m_mouseDown) return;
            m_mouseDown = down;
            reportTouch(down ? kBegan : kEnded, kMouseTouchId, event.button.x * scale,
                        event.button.y * scale);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return;
            reportTouch(kMoved, kMouseTouchId, event.motion.x * scale, event.motion.y * scale);
            return;
        default: break;
    }

    // A touch-screen finger; its position is a share of the window's size.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const float x = event.tfinger.x * m_size.width;
    const float y = event.tfinger.y * m_size.height;
    const std::pair<int64_t, int64_t> key(event.tfinger.touchId, event.tfinger.fingerId);
    const auto known = m_fingers.find(key);
    if (event.type == SDL_FINGERDOWN) {
        if (known != m_fingers.end() || static_cast<int>(m_fingers.size()) >= kMaxFingers) return;
        int id = 0;
        while (std::any_of(m_fingers.begin(), m_fingers.end(),
                           [id](const auto& finger) { return finger.second == id; }))
            ++id;
        m_fingers.emplace(key, id);
        reportTouch(kBegan, id, x, y);
        return;
    }
    if (known == m_fingers.end()) return;
    const int id = known->second;
    if (event.type == SDL_FINGERUP) m_fingers.erase(known);
    reportTouch(event.type == SDL_FINGERUP ? kEnded : kMoved, id, x, y);
}

void EAGLView::handleWheelEvent(const SDL_Event& event) {
    const SDL_MouseWheelEvent& wheel = event.wheel;
    // A pinch begun while the mouse or a finger is down would join that gesture as its second
    // finger: the wheel does nothing until the touch ends.
    if (m_mouseDown || !m_fingers.empty()) return;
    CCEGLView* glView = CCEGLView::existingOpenGLView();
    if (!glView) return;
    int notches = std::clamp(wheel.y, -kMaxWheelNotches, kMaxWheelNotches);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0) return;
    const float scale = getContentScaleFactor();
    const float x = wheel.mouseX * scale;
    const float y = wheel.mouseY * scale;
    if (isOnSubview(x, y)) return;

    // The fingers lie on either side of the pointer, so that the pinch zooms about it, along
    // the axis with more room: both must begin on the surface, or the one that begins off it
    // reaches no view and the other drags alone. Near an edge the pinch shrinks to fit and
    // keeps its ratio. Over something that keeps a finger of its own (a button, a plate of a
    // HUD, a popup) the wheel does nothing; where a finger would begin on such a thing beside
    // the pointer, the pinch is laid along the other axis.
    if (!pinchAbout(x, y, 0, 0, true)) return;
    const float roomX = std::min(x, m_size.width - x);
    const float roomY = std::min(y, m_size.height - y);
    const bool sideways = roomX >= roomY;
    if (pinchAbout(x, y, notches, sideways ? roomX : roomY, sideways)) return;
    pinchAbout(x, y, notches, sideways ? roomY : roomX, !sideways);
}

bool EAGLView::pinchAbout(float x, float y, int notches, float room, bool sideways) {
    CCEGLView* glView = CCEGLView::existingOpenGLView();
    const float pixelsPerPoint = sideways ? glView->getScaleX() : glView->getScaleY();
    const float apart = kWheelPinchReach * pixelsPerPoint;
    const float close = apart / std::pow(kWheelZoomStep, static_cast<float>(std::abs(notches)));
    float from = notches > 0 ? close : apart;
    float to = notches > 0 ? apart : close;
    if (from > room) {
        to *= room / from;
        from = room;
    }
    // The pointer is on the edge: no room to part the fingers (a probe parts none).
    if (from < 1 && notches != 0) return false;

    const int ids[2] = {kWheelTouchIds[0], kWheelTouchIds[1]};
    float xs[2], ys[2];
    const auto place = [&](float reach) {
        xs[0] = sideways ? x - reach : x;
        xs[1] = sideways ? x + reach : x;
        ys[0] = sideways ? y : y - reach;
        ys[1] = sideways ? y : y + reach;
    };
    place(from);
    const SharingReceiversKeep keep;
    glView->handleTouchesBegin(2, ids, xs, ys);
    // Where something keeps a finger the pinch is taken back before the fingers move; so is a
    // probe, which only asks what lies under the pointer.
    const bool held = keep.oneHoldsBothFingers();
    if (!held || notches == 0) {
        glView->handleTouchesCancel(2, ids, xs, ys);
        return held;
    }
    // Both fingers move in one event, so the point between them never moves and the view sees
    // the whole step at once.
    place(to);
    glView->handleTouchesMove(2, ids, xs, ys);
    glView->handleTouchesEnd(2, ids, xs, ys);
    return true;
}

void EAGLView::handleKeyEvent(const SDL_Event& event) {
    if (event.key.keysym.sym != SDLK_ESCAPE) {
        handleTextEvent(event);
        return;
    }
    // The back key is one press; a held Escape repeats.
    if (event.key.repeat != 0 || !CCDirector::directorExists()) return;
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
}

bool EAGLView::isOnSubview(float x, float y) const {
    return std::any_of(m_subviews.begin(), m_subviews.end(),
                       [x, y](const EAGLSubview* view) { return view->pointInside(x, y); });
}

void EAGLView::reportTouch(TouchPhase phase, int id, float x, float y) {
    if (phase == kBegan) {
        m_touchesOnSubviews.erase(id);
        if (isOnSubview(x, y)) {
            m_touchesOnSubviews.insert(id);
            return;
        }
    } else if (m_touchesOnSubviews.count(id) != 0) {
        if (phase == kEnded) m_touchesOnSubviews.erase(id);
        return;
    }
    CCEGLView* glView = CCEGLView::existingOpenGLView();
    if (!glView) return;
    switch (phase) {
        case kBegan: glView->handleTouchesBegin(1, &id, &x, &y); break;
        case kMoved: glView->handleTouchesMove(1, &id, &x, &y); break;
        case kEnded: glView->handleTouchesEnd(1, &id, &x, &y); break;
    }
}

void EAGLView::handleTextEvent(const SDL_Event& event) {
    if (!isFirstResponder()) return;
    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    if (event.type == SDL_TEXTINPUT) {
        const size_t length = strnlen(event.text.text, sizeof event.text.text);
        dispatcher->dispatchInsertText(event.text.text, static_cast<int>(length));
        return;
    }
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: dispatcher->dispatchDeleteBackward(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // The return key types a newline, which ends input in a text field.
            dispatcher->dispatchInsertText("\n", 1);
            break;
        default: break;
    }
}
