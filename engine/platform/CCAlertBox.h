#pragma once
#include <functional>
#include <string>
#include <vector>

// The answer of an alert that nobody answered: shown nowhere, or closed without a button.
constexpr int kCCAlertNoAnswer = -1;

// An alert with a title, a message and buttons, answering the index of the pressed button.
// With a display it is the window system's message box, modal until a button is pressed
// (Escape presses the cancel button, if cancelIndex names one). Without a display, or while a
// hook is installed, nothing is shown: the alert is logged and the hook, if any, answers it;
// with no hook the answer is kCCAlertNoAnswer.
int CCAlertBox(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons, int cancelIndex);

// Answers every alert in place of the player; tests install one.
using CCAlertBoxHook = std::function<int(const std::string& title, const std::string& message,
                                         const std::vector<std::string>& buttons)>;

// Installs the hook (an empty function removes it) and returns the one it replaces.
CCAlertBoxHook setAlertBoxHook(CCAlertBoxHook hook);
