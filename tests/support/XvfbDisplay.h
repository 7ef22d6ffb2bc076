#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/RgbaImage.h"

typedef struct _XDisplay Display;

// A virtual X server (Xvfb) of its own for a test, on a display number it picks itself, with
// one screen of the given size at 24-bit colour; stopped when the object goes. It takes
// screenshots of top-level windows as the X server holds them, and moves, focuses and closes
// windows as a window manager does. A real window manager (openbox) can be run on it too; the
// windows are then found inside the frames it puts around them.
class XvfbDisplay {
public:
    // Seconds allowed for the server to start, on a machine loaded past its cores.
    static constexpr int kStartSeconds = 60;

    // Whether Xvfb is installed (on the PATH).
    static bool installed();
    // The window manager that startWindowManager runs.
    static constexpr char kWindowManager[] = "openbox";

    XvfbDisplay(int width, int height);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False when the server did not start; error() says why.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // The DISPLAY value of the server (":N").
    const std::string& name() const { return m_name; }

    // The contents of the mapped top-level window with that title; false while there is none.
    bool screenshot(const std::string& title, RgbaImage& out) const;
    // The whole screen, every window on it (a message box over the game's, say).
    bool screenshotScreen(RgbaImage& out) const;
    // Resizes the window with that title, as a window manager does, once the server has done
    // it; false when there is none.
    bool resizeWindow(const std::string& title, int width, int height) const;
    // Runs the window manager on the display until the object goes, and waits until it manages
    // the windows (it frames those already there). Empty when it does; else why not (it is not
    // installed, say).
    std::string startWindowManager();
    // Asks the window manager to maximise the window with that title (EWMH); false when there
    // is none.
    bool maximizeWindow(const std::string& title) const;
    // Asks the window with that title to close; false when there is none.
    bool closeWindow(const std::string& title) const;
    // Where the window with that title lies on the screen: its top-left pixel; false when
    // there is none.
    bool windowOrigin(const std::string& title, int& x, int& y) const;
    // Raises the window with that title and gives it the keyboard focus, as a window manager
    // does on a click; false when there is none.
    bool focusWindow(const std::string& title) const;
    // The titles of the mapped top-level windows but those with that title (an untitled one
    // as ""): a message box beside the game's window, say.
    std::vector<std::string> otherWindowTitles(const std::string& title) const;
    // The mapped top-level window with that title; 0 when there is none.
    unsigned long findWindow(const std::string& title) const;

private:
    bool grab(unsigned long window, RgbaImage& out) const;

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_name;
    std::string m_error;
    Display* m_display = nullptr;
};
