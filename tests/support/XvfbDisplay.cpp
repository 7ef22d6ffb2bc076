/*
 * Runs an Xvfb server, and on request a window manager on it, and finds, captures and controls the
 * windows there by title. The constructor spawns the server, reads the display number it reports
 * through a pipe and connects to it. The calls that take a title look the window up afresh through
 * findWindow, so no window id is kept between calls. Without a connection findWindow returns 0,
 * and the calls that act on one window then return false. The destructor ends the window manager
 * first, then closes the connection, then ends the server.
 */
#include "tests/support/XvfbDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace {
constexpr char kServer[] = "Xvfb";

// The game's windows come and go while a test looks at them: a request about a window that
// has just gone answers an error, which must fail that request, not end the test program (the
// default handler exits, leaving the server and the game behind).
int ignoreRequestError(Display*, XErrorEvent*) {
    // Xlib ignores this value; a request that expects a reply still reports the failure through
    // its own result.
    return 0;
}

// Searches the directories of PATH for an executable of this name. Empty entries are skipped, and
// an unset PATH counts as empty, so nothing is found.
bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');)
        if (!directory.empty() && access((directory + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}
// How deep under a window manager's frame its client window may lie.
constexpr int kFrameDepth = 3;

// Reads zero bytes of the property, since only its type matters. The request also succeeds for a
// property the window lacks, and then gives the type None, so both the status and the type are
// checked.
bool hasProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data) == Success &&
                       type != None;
    // Xlib allocates a buffer even for a read of length zero, so it is freed here too.
    if (data) XFree(data);
    return found;
}

// The window a client made under a top-level window: the top-level window itself without a
// window manager, or the client window inside the frame a manager made (the one it marked with
// WM_STATE); 0 when there is none within kFrameDepth levels.
Window clientUnder(Display* display, Window window, Atom wmState, int depth) {
    if (hasProperty(display, window, wmState)) return window;
    // With kFrameDepth at 3, the top-level window is tested at depth 3 and its great-grandchildren
    // at depth 0, where the descent stops.
    if (depth == 0) return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = clientUnder(display, children[i], wmState, depth - 1);
    if (children) XFree(children);
    return found;
}

// Falls back to the top-level window when nothing within reach carries WM_STATE, so callers have a
// window to ask with or without a window manager.
Window clientOf(Display* display, Window topLevel) {
    const Window client =
        clientUnder(display, topLevel, XInternAtom(display, "WM_STATE", False), kFrameDepth);
    return client ? client : topLevel;
}

// The window a window manager names on the root as its own (_NET_SUPPORTING_WM_CHECK), or 0.
Window managerCheckWindow(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        found = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return found;
}

// IsViewable means that the window and its ancestors are all mapped. A window that has gone fails
// the request and counts as not viewable.
bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}
}  // namespace

bool XvfbDisplay::installed() {
    return onPath(kServer);
}

XvfbDisplay::XvfbDisplay(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0) {
        m_error = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the pipe's write end under the same number, so it can be named on the
    // command line.
    const std::string fd = std::to_string(ready[1]);
    std::vector<std::string> arguments = {kServer, "-displayfd", fd,          "-screen",
                                          "0",     screen,       "-nolisten", "tcp"};
    // These pointers lead into the strings of arguments, which must stay unchanged until the spawn
    // has returned. The array ends with a null pointer, as the spawn call requires.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_server, kServer, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end: while it stayed open, a server that died early
    // would not end the pipe, and the poll below would wait for its full time.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        // Marks that there is no server, as the destructor signals positive process ids only.
        m_server = -1;
        m_error = "Xvfb does not start";
        return;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd wait = {ready[0], POLLIN, 0};
    char c = 0;
    // Reads byte by byte up to the newline, so "99" and a newline give the name ":99". The loop
    // also ends on a timeout, an error or the end of the pipe. The time limit holds for each byte,
    // not for the whole number.
    while (poll(&wait, 1, kStartSeconds * 1000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) {
        m_error = "Xvfb gave no display number";
        return;
    }
    m_name = ":" + number;
    // Xlib has one error handler for the whole process, so this one also serves other connections
    // of the test program.
    XSetErrorHandler(ignoreRequestError);
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display) m_error = "cannot connect to Xvfb on " + m_name;
}

XvfbDisplay::~XvfbDisplay() {
    // The manager is a client of the server, so it is ended while its display still exists. Each
    // waitpid reaps the child, leaving no zombie process.
    if (m_windowManager > 0) {
        kill(m_windowManager, SIGTERM);
        waitpid(m_windowManager, nullptr, 0);
    }
    // Closed while the server still runs: Xlib treats a lost connection as a fatal error and by
    // default exits the program.
    if (m_display) XCloseDisplay(m_display);
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
}

// XQueryTree lists the children from the bottom of the stack to the top, so of two viewable
// windows with the same title the lower one is returned.
unsigned long XvfbDisplay::findWindow(const std::string& title) const {
    if (!m_display) return 0;
    Window root = DefaultRootWindow(m_display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        const Window client = clientOf(m_display, children[i]);
        char* name = nullptr;
        if (XFetchName(m_display, client, &name) && name) {
            // The title must match exactly. A window that is created but not yet shown does not
            // count, so a caller that polls for it gets 0 until it is viewable.
            if (title == name && viewable(m_display, client)) found = client;
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

bool XvfbDisplay::screenshot(const std::string& title, RgbaImage& out) const {
    const Window window = findWindow(title);
    return window && grab(window, out);
}

bool XvfbDisplay::screenshotScreen(RgbaImage& out) const {
    return m_display && grab(DefaultRootWindow(m_display), out);
}

bool XvfbDisplay::grab(unsigned long window, RgbaImage& out) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes)) return false;
    // The server refuses this for a window that is not viewable or reaches beyond the screen. With
    // ignoreRequestError installed, the refusal comes back as a null image.
    XImage* image =
        XGetImage(m_display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(attributes.width) * attributes.height * 4);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* to = &pixels[(static_cast<size_t>(y) * attributes.width + x) * 4];
            // The fixed shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
            // pixel 0x336699 is stored as 0x33, 0x66, 0x99.
            to[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
            to[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
            to[2] = static_cast<uint8_t>(pixel & image->blue_mask);
            to[3] = 255;
        }
    }
    XDestroyImage(image);
    // The output is assigned only at this point, so a failed capture leaves the caller's image as
    // it was.
    out = RgbaImage(attributes.width, attributes.height, std::move(pixels));
    return true;
}

bool XvfbDisplay::resizeWindow(const std::string& title, int width, int height) const {
    const Window window = findWindow(title);
    if (!window) return false;
    XResizeWindow(m_display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // After this the server has handled the request. Under a window manager the request is
    // redirected to the manager, so the new size may come later than the return.
    XSync(m_display, False);
    return true;
}

std::string XvfbDisplay::startWindowManager() {
    if (!m_display) return "no display";
    // A manager already started is kept, and the call succeeds without a second one.
    if (m_windowManager > 0) return "";
    if (!onPath(kWindowManager))
        return std::string(kWindowManager) + " is not installed (scripts/install-deps installs it)";
    // The child gets a copy of this process's environment with DISPLAY replaced, so the manager
    // joins this server and not one the tests were started under.
    std::vector<std::string> variables = {"DISPLAY=" + m_name};
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) variables.emplace_back(*entry);
    // Filled only once variables is complete, because growing that vector can move its strings and
    // leave the pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = kWindowManager;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&m_windowManager, kWindowManager, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_windowManager = -1;
        return std::string(kWindowManager) + " does not start";
    }
    // A manager that has taken the screen names its check window on the root.
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (!hasProperty(m_display, DefaultRootWindow(m_display), check)) {
        // With WNOHANG, waitpid gives the process id only when the manager has ended, and reaps
        // it. Setting -1 then keeps the destructor from signalling an id the system may have given
        // to another process.
        if (waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager) {
            m_windowManager = -1;
            return std::string(kWindowManager) + " ended at its start";
        }
        // On this timeout the process id is kept, so the destructor still ends the manager.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::string(kWindowManager) + " did not take the screen";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

// Asks the window manager to maximize the window in both directions. True means that the request
// was sent, not that the window has its new size, and without a manager nothing acts on it.
bool XvfbDisplay::maximizeWindow(const std::string& title) const {
    const Window window = findWindow(title);
    if (!window) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add the states
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] =
        static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;  // asked by an application
    // Sent to the root window with the masks a window manager selects there, so the message
    // reaches the manager and not the window's own client.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
    return true;
}

// Asks the client to close its window through the WM_DELETE_WINDOW protocol instead of destroying
// the window from outside. The client acts in its own time, so the window may still be there on
// return.
bool XvfbDisplay::closeWindow(const std::string& title) const {
    const Window window = findWindow(title);
    if (!window) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events that client selected.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
    return true;
}

// Translates the client window's own corner (0, 0) to root coordinates, so a manager's frame and
// title bar are not part of the answer. The position in the window's attributes would be relative
// to that frame.
bool XvfbDisplay::windowOrigin(const std::string& title, int& x, int& y) const {
    const Window window = findWindow(title);
    Window child = 0;
    return window && XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0,
                                           &x, &y, &child);
}

bool XvfbDisplay::focusWindow(const std::string& title) const {
    const Window window = findWindow(title);
    if (!window) return false;
    XRaiseWindow(m_display, window);
    // The server accepts only a viewable window as the focus, which findWindow has just checked.
    // If the window is hidden later, the focus goes to its parent.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
    return true;
}

std::vector<std::string> XvfbDisplay::otherWindowTitles(const std::string& title) const {
    std::vector<std::string> titles;
    if (!m_display) return titles;
    Window root = DefaultRootWindow(m_display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return titles;
    const Atom utf8Name = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Window manager = managerCheckWindow(m_display);
    for (unsigned int i = 0; i < count; ++i) {
        // The manager's check window belongs to no application and is passed over. Without a
        // manager the value is 0, which matches no child.
        if (children[i] == manager || !viewable(m_display, children[i])) continue;
        const Window client = clientOf(m_display, children[i]);
        // A window names itself in UTF-8 (_NET_WM_NAME), in Latin-1 (WM_NAME) or both.
        std::string shown;
        XTextProperty name = {};
        // The UTF-8 name is tried first and WM_NAME only when it is missing, so a window with both
        // is compared by its UTF-8 name.
        if ((XGetTextProperty(m_display, client, &name, utf8Name) ||
             XGetWMName(m_display, client, &name)) &&
            name.value) {
            shown.assign(reinterpret_cast<const char*>(name.value), name.nitems);
            XFree(name.value);
        }
        // A window without a name is listed as an empty string, so an unexpected window still
        // shows up in the result.
        if (shown != title) titles.push_back(shown);
    }
    if (children) XFree(children);
    return titles;
}
