#pragma once
#include <cstddef>
#include <map>
#include <string>

typedef struct _XDisplay Display;

// A player's mouse and keyboard on an X server, through its XTest extension: the server moves
// its pointer and presses its buttons and keys as the devices would, and sends the events to
// the window under the pointer or to the one with the keyboard focus. Points are the screen's
// (root window) pixels. Each call returns once the server has handled its events.
class XTestDriver {
public:
    // The wheel's buttons: a notch away from the user, and towards.
    static constexpr unsigned kWheelUp = 4;
    static constexpr unsigned kWheelDown = 5;
    // How long a click holds its button, as a finger on a mouse does: long enough that the
    // press and the release reach the game in different frames.
    static constexpr int kClickHoldMs = 60;

    // Connects to the display (":N").
    explicit XTestDriver(const std::string& display);
    ~XTestDriver();
    XTestDriver(const XTestDriver&) = delete;
    XTestDriver& operator=(const XTestDriver&) = delete;

    // False when the display cannot be reached or has no XTest; error() says why.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    void moveTo(int x, int y);
    void press(unsigned button);
    void release(unsigned button);
    // Button 1 pressed and released at the point.
    void click(int x, int y);
    // Wheel notches where the pointer is: positive ones away from the user (button 4),
    // negative ones towards (button 5).
    void wheel(int notches);
    // The key of the keysym pressed and released, with Shift held when the keysym is on the
    // key's shifted level; false (nothing pressed) when no key of the keyboard has it.
    bool key(unsigned long keysym);
    // Each character of the text typed in turn: printable ASCII, '\n' (Return) and '\t' (Tab).
    // False, and nothing typed, when a character has no key.
    bool type(const std::string& text);
    // Each character of the text typed in turn, in bursts of `burst` keys with a pause of
    // `pauseMs` after each: the keys of a burst are queued and sent at once, without a wait for
    // the server between them (with one, tens of thousands of keys take Xvfb many minutes). Any
    // character but a control one other than '\n' and '\t'; one that no key has gets a spare
    // key of the keyboard (a keycode without symbols), mapped before the first press and kept.
    // False, and nothing typed, when the text needs more spare keys than the keyboard has.
    bool flood(const std::u32string& text, size_t burst, int pauseMs);

private:
    // The key of the keysym and whether it needs Shift; false when there is none.
    bool keyOf(unsigned long keysym, unsigned& keycode, bool& shifted) const;
    // Gives each keysym a spare key, unless a key has it already; false when they run out.
    bool mapToSpareKeys(const std::u32string& text);
    // The press and release of the key, queued.
    void queueKey(unsigned keycode, bool shifted);
    void pressKey(unsigned keycode, bool shifted);

    Display* m_display = nullptr;
    std::string m_error;
    // The keysyms given spare keys, and their keys.
    std::map<unsigned long, unsigned> m_spareKeys;
};
