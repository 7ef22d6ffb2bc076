#include "tests/support/XTestDriver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {
constexpr unsigned kClickButton = 1;

// The keysym of an ASCII character: the printable ones are their own keysyms (X's Latin-1
// keysyms are the character codes); 0 for a character with no key.
unsigned long keysymOf(char c) {
    if (c == '\n') return XK_Return;
    if (c == '\t') return XK_Tab;
    if (c >= 0x20 && c <= 0x7e) return static_cast<unsigned char>(c);
    return 0;
}
}  // namespace

XTestDriver::XTestDriver(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    if (!m_display) {
        m_error = "cannot connect to " + display;
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        m_error = display + " has no XTest extension";
}

XTestDriver::~XTestDriver() {
    if (m_display) XCloseDisplay(m_display);
}

void XTestDriver::moveTo(int x, int y) {
    if (!ok()) return;
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
}

void XTestDriver::press(unsigned button) {
    if (!ok()) return;
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XSync(m_display, False);
}

void XTestDriver::release(unsigned button) {
    if (!ok()) return;
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
}

void XTestDriver::click(int x, int y) {
    moveTo(x, y);
    press(kClickButton);
    std::this_thread::sleep_for(std::chrono::milliseconds(kClickHoldMs));
    release(kClickButton);
}

void XTestDriver::wheel(int notches) {
    const unsigned button = notches > 0 ? kWheelUp : kWheelDown;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        press(button);
        release(button);
    }
}

bool XTestDriver::keyOf(unsigned long keysym, unsigned& keycode, bool& shifted) const {
    if (!ok()) return false;
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (code == 0) return false;
    keycode = code;
    if (XkbKeycodeToKeysym(m_display, code, 0, 0) == keysym) {
        shifted = false;
        return true;
    }
    if (XkbKeycodeToKeysym(m_display, code, 0, 1) == keysym) {
        shifted = true;
        return true;
    }
    return false;
}

void XTestDriver::pressKey(unsigned keycode, bool shifted) {
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shifted) XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    XSync(m_display, False);
}

bool XTestDriver::key(unsigned long keysym) {
    unsigned keycode = 0;
    bool shifted = false;
    if (!keyOf(keysym, keycode, shifted)) return false;
    pressKey(keycode, shifted);
    return true;
}

bool XTestDriver::type(const std::string& text) {
    struct Stroke {
        unsigned keycode;
        bool shifted;
    };
    std::vector<Stroke> strokes;
    for (char c : text) {
        Stroke stroke = {0, false};
        const unsigned long keysym = keysymOf(c);
        if (keysym == 0 || !keyOf(keysym, stroke.keycode, stroke.shifted)) return false;
        strokes.push_back(stroke);
    }
    for (const Stroke& stroke : strokes) pressKey(stroke.keycode, stroke.shifted);
    return true;
}
