#pragma once
#include <cstddef>
#include <functional>
#include <string>

// The word of the one button of a box whose caller names none.
constexpr char kCCMessageBoxButton[] = "OK";

// A one-button alert with a title and a message; a null title or message is left out, a null
// button reads kCCMessageBoxButton (a caller that speaks the game's language names its word).
// With a display it is the window system's message box, shown modally until the player
// presses the button, its message wrapped to kCCMessageBoxColumns. Without one (no DISPLAY or
// WAYLAND_DISPLAY, or SDL_VIDEODRIVER offscreen or dummy), or while a hook is installed,
// nothing is shown: the title and message are logged and handed to the hook as they came,
// with the button's word.
void CCMessageBox(const char* message, const char* title, const char* button = nullptr);

// Receives every alert in place of the screen; tests install one to see the alerts.
using CCMessageBoxHook = std::function<void(const std::string& title, const std::string& message,
                                            const std::string& button)>;

// Installs the hook (an empty function removes it) and returns the one it replaces.
CCMessageBoxHook setMessageBoxHook(CCMessageBoxHook hook);

// The widest line of a native box, in columns. The window system's box is as wide as its
// longest line and never wraps it, so a longer line runs past the edge of the game's window.
constexpr size_t kCCMessageBoxColumns = 60;

// The text as a native box shows it: lines of at most `columns` columns, broken at spaces (the
// spaces at a break are dropped), a word longer than a line cut at the line's end (never before
// a closing mark, ccClosingMark.h: the character it closes goes to the next line with it), and
// the text's own newlines kept. A column is a UTF-8 character; a wide East Asian character takes
// two, as it does in the box's font. A character is never split; a byte that does not belong
// to a well-formed character counts as one column of its own.
std::string CCWrapMessageBoxText(const std::string& text, size_t columns = kCCMessageBoxColumns);
