#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/core/CCGeometry.h"

class CCES2Renderer;
class EAGLView;
struct CCIMEKeyboardNotificationInfo;
struct SDL_Window;
union SDL_Event;

// A view laid over the GL surface, as the mobile system lays its views over the GL view: drawn
// over every finished frame in the order the views were added, and given every touch that
// begins inside it, which then never reaches the GL view, nor do that touch's moves and end.
// Not owned by the surface; a subview takes itself off when it goes.
class EAGLSubview {
public:
    virtual ~EAGLSubview();

    // Draws over the finished frame of a surface of `width` x `height` pixels. The GL state the
    // engine caches is left as the engine expects it.
    virtual void drawRect(int width, int height) = 0;
    // Whether a touch beginning at (x, y), in pixels from the top left, lands on this view.
    virtual bool pointInside(float x, float y) const = 0;

    EAGLView* superview() const { return m_superview; }
    // Takes the view off its surface; nothing when it is on none.
    void removeFromSuperview();

private:
    friend class EAGLView;
    EAGLView* m_superview = nullptr;
};

// Colour formats of the surface, by name.
constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";
constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";

// The one window the engine draws on: an SDL window with an OpenGL ES 2.0 context, resizable.
// It presents finished frames; when the window changes size it reads the new surface size,
// fits the GL view to it and draws a frame at once. It is also the engine's source of input:
// the mouse (its left button is one finger) and the fingers of a touch screen become platform
// touches for the GL view, and each turn of the mouse wheel becomes a two-finger pinch about the
// pointer for the map under it alone (what is ranked after the map never sees it); a press on the
// window takes the keyboard focus when the window lacks it; Escape is the keypad's back key; while
// it holds the keyboard, typed text, Backspace and Return go to the IME dispatcher, and the
// keyboard's show and hide reach it as notifications whose keyboard is a band across the bottom of
// the view. The last view made is the shared view. The SDL video subsystem starts with the first
// view and stays up for the rest of the process: closing it would unload the GL driver. Owns its
// window and its renderer.
class EAGLView {
public:
    // Simultaneous touch-screen fingers tracked at once; further ones are not reported.
    static constexpr int kMaxFingers = 10;
    // The platform touch id of the mouse; fingers have ids from 0.
    static constexpr int kMouseTouchId = -1;
    // The platform touch ids of the two fingers of a wheel's pinch: neither the mouse's nor a
    // touch-screen finger's.
    static constexpr int kWheelTouchIds[2] = {-2, -3};
    // The ratio by which one notch of the wheel parts (turned away from the player) or closes
    // the pinch's fingers: the map's own zoom step (a zoom in divides by 0.8).
    static constexpr float kWheelZoomStep = 1.25f;
    // How far each finger of the pinch lies from the pointer when the fingers are furthest
    // apart, in design points. A notch moves each finger by a fifth of it (20 points), further
    // than a tap on a text box may wander (15 points), so a notch over a form does not read as
    // a tap on its box (except close to the window's edge, where the pinch shrinks to fit). A
    // finger that lands on a button (or a HUD's plate) lays the pinch along the other axis, and
    // one that lands on a button that way too takes it back: the shorter the reach, the closer
    // to a button the wheel still zooms the map.
    static constexpr float kWheelPinchReach = 100.0f;
    // Notches of one wheel event that make one pinch; more count as this many.
    static constexpr int kMaxWheelNotches = 4;
    // The share of the view's height that the keyboard band covers, about what a tablet's
    // on-screen keyboard takes in landscape.
    static constexpr float kKeyboardHeightShare = 0.45f;
    // Seconds the keyboard takes to show or hide.
    static constexpr float kKeyboardAnimationSeconds = 0.25f;
    // Size in points of the platform's small system font, under which the caret sits.
    static constexpr float kSmallSystemFontSize = 12.0f;

    // A view of `width` x `height` points with the given colour format (kEAGLColorFormat…),
    // depth format (0: no depth buffer; kCCGLDepthFormat24Stencil8 for depth with stencil),
    // retained contents and multisampling. Null, with a diagnostic, when there is no display
    // or no such surface; then no view is shared.
    static std::unique_ptr<EAGLView> viewWithFrame(int width, int height,
                                                   const char* pixelFormat = kEAGLColorFormatRGB565,
                                                   GLenum depthFormat = 0,
                                                   bool preserveBackbuffer = false,
                                                   bool multiSampling = false,
                                                   unsigned numberOfSamples = 0);
    ~EAGLView();
    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;

    // The shared view, or null when none exists.
    static EAGLView* sharedEGLView();

    // The surface in pixels: the window's size times the content scale factor, cut to whole
    // pixels.
    int getWidth() const;
    int getHeight() const;
    // Pixels per point of the window (above 1 on a high-density screen).
    float getContentScaleFactor() const;
    CCSize surfaceSize() const { return m_size; }
    const char* pixelFormat() const { return m_pixelFormat; }
    GLenum depthFormat() const { return m_depthFormat; }
    bool isMultiSampling() const { return m_multiSampling; }
    SDL_Window* window() const { return m_window; }
    const CCES2Renderer* renderer() const { return m_renderer.get(); }

    // Draws the subviews over the finished frame and shows it.
    void swapBuffers();

    // Lays the view over the surface, above those added before; a view on another surface
    // moves here.
    void addSubview(EAGLSubview* view);
    void removeSubview(EAGLSubview* view);
    const std::vector<EAGLSubview*>& subviews() const { return m_subviews; }
    // The window changed size: the surface is read again, the GL view refitted, and a frame
    // drawn at once, so a resized window never shows a stale picture.
    void layoutSubviews();
    // Asks for layoutSubviews on the event loop's next round rather than inside the caller.
    void setNeedsLayout();
    void setTitle(const char* title);
    // Takes the window off the screen.
    void removeFromSuperview();

    // Taking the keyboard starts text input and shows the keyboard; giving it up stops text
    // input and hides the keyboard. Both answer true.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return !m_isUseUITextField; }
    bool isKeyboardShown() const { return m_isKeyboardShown; }

    // One event of the window system.
    void handleEvent(const SDL_Event& event);

private:
    EAGLView() = default;

    enum KeyboardNotification { kWillShow, kDidShow, kWillHide, kDidHide };

    void postKeyboardNotification(KeyboardNotification kind);
    void onKeyboardNotification(KeyboardNotification kind);
    CCIMEKeyboardNotificationInfo keyboardInfo(bool showing) const;
    // Asks the window system for the keyboard focus when the window lacks it.
    void takeKeyboardFocus();
    void handleTouchEvent(const SDL_Event& event);
    void handleTextEvent(const SDL_Event& event);
    void handleWheelEvent(const SDL_Event& event);
    // One pinch of the wheel's two fingers about the pointer (x, y in pixels), along the
    // horizontal axis or the vertical one, reaching at most room pixels: false, its fingers
    // taken back, when no one receiver that shares its touches (the map) took both. With no
    // notches it only probes the pointer: both fingers begin there and are taken back.
    bool pinchAbout(float x, float y, int notches, float room, bool sideways);
    void handleKeyEvent(const SDL_Event& event);
    // The GL view's touch entry for one touch of the given phase.
    enum TouchPhase { kBegan, kMoved, kEnded };
    void reportTouch(TouchPhase phase, int id, float x, float y);
    // Whether a touch beginning at (x, y), in pixels from the top left, lands on a subview.
    bool isOnSubview(float x, float y) const;

    SDL_Window* m_window = nullptr;  // owned
    std::unique_ptr<CCES2Renderer> m_renderer;
    const char* m_pixelFormat = kEAGLColorFormatRGB565;
    GLenum m_depthFormat = 0;
    bool m_multiSampling = false;
    CCSize m_size;                   // the surface in pixels, as of the last layout
    bool m_isUseUITextField = true;  // true while the view does not hold the keyboard
    bool m_isKeyboardShown = false;
    bool m_keyboardPosted = false;  // the last keyboard notification posted was a show
    bool m_mouseDown = false;
    // The platform touch id of each touch-screen finger that is down, by (device, finger): the
    // lowest id free when it went down, freed when it lifts.
    std::map<std::pair<int64_t, int64_t>, int> m_fingers;
    std::vector<EAGLSubview*> m_subviews;  // not owned; the topmost last
    // The platform touch ids of touches that began on a subview: their moves and end stay there.
    std::set<int> m_touchesOnSubviews;
};
