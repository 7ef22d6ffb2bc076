/*
 * Puts a question to the user and turns the reply into a button index. Each call looks at one
 * process-wide hook slot and at whether there is a display: an installed hook or a missing display
 * sends the alert to the log, otherwise SDL draws it and blocks. Replies from the hook and from
 * SDL are both range-checked, so the caller gets a valid index or kCCAlertNoAnswer.
 */
#include "engine/platform/CCAlertBox.h"

#include <SDL.h>

#include <utility>

#include "engine/core/CCCommon.h"
#include "engine/platform/CCHasDisplay.h"

namespace {
CCAlertBoxHook& installedHook() {
    static CCAlertBoxHook hook;
    return hook;
}

std::string joined(const std::vector<std::string>& buttons) {
    std::string text;
    // The separator goes in only once text is non-empty: "Yes" and "No" give "Yes | No".
    for (const std::string& button : buttons) text += (text.empty() ? "" : " | ") + button;
    return text;
}

bool isButton(int index, const std::vector<std::string>& buttons) {
    return index >= 0 && static_cast<size_t>(index) < buttons.size();
}
}  // namespace

int CCAlertBox(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons, int cancelIndex) {
    const CCAlertBoxHook& hook = installedHook();
    if (hook || !CCHasDisplay()) {
        CCLog("engine: alert: %s: %s [%s]", title.c_str(), message.c_str(),
              joined(buttons).c_str());
        if (!hook) return kCCAlertNoAnswer;
        const int answer = hook(title, message, buttons);
        // With two buttons, a hook answering 2 or -5 counts as no answer.
        return isButton(answer, buttons) ? answer : kCCAlertNoAnswer;
    }

    std::vector<SDL_MessageBoxButtonData> data(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Ids are the vector positions, so the id SDL reports is already the index to return. The
        // text pointers borrow from buttons, which outlives the blocking call.
        data[i].buttonid = static_cast<int>(i);
        data[i].text = buttons[i].c_str();
        data[i].flags =
            static_cast<int>(i) == cancelIndex ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0;
    }
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = kCCAlertNoAnswer;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        CCLog("engine: alert not shown (%s): %s: %s", SDL_GetError(), title.c_str(),
              message.c_str());
        return kCCAlertNoAnswer;
    }
    // Closing the box counts as its cancel button.
    if (!isButton(pressed, buttons))
        return isButton(cancelIndex, buttons) ? cancelIndex : kCCAlertNoAnswer;
    return pressed;
}

CCAlertBoxHook setAlertBoxHook(CCAlertBoxHook hook) {
    return std::exchange(installedHook(), std::move(hook));
}
