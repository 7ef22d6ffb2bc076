/*
 * Plays mouse and keyboard input by queueing XTest events on its own connection and syncing with
 * the server. Typing goes from a character to its keysym, from there to a keycode and a Shift
 * state, and then to press and release events. Single keys are synced one by one, while flood
 * syncs once per burst and first binds characters the keyboard lacks to spare keys. A failed
 * constructor leaves m_error set, which the input calls check through ok().
 */
#include "tests/support/XTestDriver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {
constexpr unsigned kClickButton = 1;

// The keysym of a character: the printable Latin-1 ones are their own keysyms, every other
// one beyond them X's Unicode keysym; 0 for a control character but '\n' and '\t'.
unsigned long keysymOf(char32_t c) {
    constexpr unsigned long kUnicodeKeysyms = 0x01000000;
    if (c == '\n') return XK_Return;
    if (c == '\t') return XK_Tab;
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) return c;
    // U+20AC, for example, becomes 0x010020AC; code points stay below the flag bit, so the two
    // never overlap.
    if (c > 0xff && c <= 0x10ffff) return kUnicodeKeysyms | c;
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
    // The connection stays open on this failure, and the destructor closes it.
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        m_error = display + " has no XTest extension";
}

XTestDriver::~XTestDriver() {
    if (m_display) XCloseDisplay(m_display);
}

void XTestDriver::moveTo(int x, int y) {
    if (!ok()) return;
    // Screen -1 stands for the screen the pointer is on.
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
    // A count of -2 presses and releases button 5 twice; 0 sends nothing, whichever button is
    // picked here.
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
    // Written even when the function then returns false, so callers may use it only after true.
    keycode = code;
    // The keycode alone does not tell whether Shift is needed: on a usual layout 'a' and 'A' share
    // a key, on levels 0 and 1. A keysym found only on a further level or group is refused, as
    // Shift alone would not reach it.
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

// The events are left in Xlib's output buffer; the caller's XSync makes sure they are sent and
// handled.
void XTestDriver::queueKey(unsigned keycode, bool shifted) {
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shifted) XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
}

void XTestDriver::pressKey(unsigned keycode, bool shifted) {
    queueKey(keycode, shifted);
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
    // The whole text is resolved to keys before the first press, so a character without a key
    // fails the call with nothing typed.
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

bool XTestDriver::mapToSpareKeys(const std::u32string& text) {
    std::vector<unsigned long> keyless;
    for (char32_t c : text) {
        const unsigned long keysym = keysymOf(c);
        unsigned keycode = 0;
        bool shifted = false;
        if (keysym == 0) return false;
        // A keysym is listed only if no earlier call gave it a key, the keyboard has none for it
        // and it is not listed yet, so a repeated character takes one spare key.
        if (!m_spareKeys.count(keysym) && !keyOf(keysym, keycode, shifted) &&
            std::find(keyless.begin(), keyless.end(), keysym) == keyless.end())
            keyless.push_back(keysym);
    }
    if (keyless.empty()) return true;
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(m_display, &first, &last);
    KeySym* map =
        XGetKeyboardMapping(m_display, static_cast<KeyCode>(first), last - first + 1, &perKey);
    if (!map) return false;
    std::vector<unsigned> spare;
    for (int code = first; code <= last; ++code) {
        // The mapping is a flat array with perKey keysyms for each keycode: with first 8 and
        // perKey 7, keycode 10 starts at index 14.
        const KeySym* syms = map + static_cast<size_t>(code - first) * perKey;
        const bool used =
            m_spareKeys.end() !=
            std::find_if(m_spareKeys.begin(), m_spareKeys.end(), [&](const auto& given) {
                return given.second == static_cast<unsigned>(code);
            });
        if (!used && std::all_of(syms, syms + perKey, [](KeySym s) { return s == NoSymbol; }))
            spare.push_back(static_cast<unsigned>(code));
    }
    XFree(map);
    // Checked before the first mapping change, so a shortage leaves the keyboard as it was.
    if (spare.size() < keyless.size()) return false;
    for (size_t i = 0; i < keyless.size(); ++i) {
        // The same symbol on both levels, so that the key types it with Shift up or down.
        KeySym syms[2] = {keyless[i], keyless[i]};
        XChangeKeyboardMapping(m_display, static_cast<int>(spare[i]), 2, syms, 1);
        m_spareKeys[keyless[i]] = spare[i];
    }
    XSync(m_display, False);
    return true;
}

bool XTestDriver::flood(const std::u32string& text, size_t burst, int pauseMs) {
    if (!ok() || !mapToSpareKeys(text)) return false;
    size_t queued = 0;
    for (char32_t c : text) {
        const unsigned long keysym = keysymOf(c);
        // Spare keys are looked up here before keyOf, because Xlib's cached keyboard map may not
        // show the new mapping yet.
        const auto spare = m_spareKeys.find(keysym);
        unsigned keycode = 0;
        bool shifted = false;
        if (spare != m_spareKeys.end())
            queueKey(spare->second, false);
        else if (keyOf(keysym, keycode, shifted))
            queueKey(keycode, shifted);
        // With a burst of 100, a text of 250 characters pauses after 100 and 200, and the XSync
        // after the loop sends the last 50. The burst is a divisor and must not be 0.
        if (++queued % burst == 0) {
            XSync(m_display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    }
    XSync(m_display, False);
    return true;
}
