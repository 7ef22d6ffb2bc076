#pragma once
#include <functional>
#include <string>

// Opens a web page in the desktop's browser. Only http and https addresses are opened, and
// only when free of spaces and control characters; the address reaches the desktop's opener
// (xdg-open) as one argument, with no shell between. Without a display, or while a hook is
// installed, nothing is started: the address is logged and handed to the hook.
// True when the address was handed over (to the opener or to the hook).
bool CCOpenURL(const std::string& url);

// Receives every address in place of the browser; tests install one.
using CCOpenURLHook = std::function<void(const std::string& url)>;

// Installs the hook (an empty function removes it) and returns the one it replaces.
CCOpenURLHook setOpenURLHook(CCOpenURLHook hook);
