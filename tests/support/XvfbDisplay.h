#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/RgbaImage.h"

typedef struct _XDisplay Display;

// A virtual X server (Xvfb) of its own for a test, on a display number it picks itself, with
// one screen of the given size at 24-bit colour; stopped when the object goes. It takes
// screenshots of top-level windows as the X server holds them, and closes windows as a window
// manager does (WM_DELETE_WINDOW).
class XvfbDisplay {
public:
    // Seconds allowed for the server to start.
    static constexpr int kStartSeconds = 10;

    // Whether Xvfb is installed (on the PATH).
    static bool installed();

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
    // Resizes the window with that title, as a window manager does; false when there is none.
    bool resizeWindow(const std::string& title, int width, int height) const;
    // Asks the window with that title to close; false when there is none.
    bool closeWindow(const std::string& title) const;
    // The titles of the mapped top-level windows that have one, in stacking order.
    std::vector<std::string> windowTitles() const;

private:
    unsigned long findWindow(const std::string& title) const;

    pid_t m_server = -1;
    std::string m_name;
    std::string m_error;
    Display* m_display = nullptr;
};
