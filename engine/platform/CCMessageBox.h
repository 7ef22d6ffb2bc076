#pragma once
#include <functional>
#include <string>

// A one-button alert ("OK") with a title and a message; a null title or message is left out.
// With a display it is the window system's message box, shown modally until the player
// presses OK. Without one (no DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER offscreen or
// dummy), or while a hook is installed, nothing is shown: the title and message are logged
// and handed to the hook.
void CCMessageBox(const char* message, const char* title);

// Receives every alert in place of the screen; tests install one to see the alerts.
using CCMessageBoxHook = std::function<void(const std::string& title, const std::string& message)>;

// Installs the hook (an empty function removes it) and returns the one it replaces.
CCMessageBoxHook setMessageBoxHook(CCMessageBoxHook hook);
