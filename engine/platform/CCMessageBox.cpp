#include "engine/platform/CCMessageBox.h"

#include <SDL.h>

#include <utility>

#include "engine/core/CCCommon.h"
#include "engine/platform/CCHasDisplay.h"

namespace {
CCMessageBoxHook& installedHook() {
    static CCMessageBoxHook hook;
    return hook;
}
}  // namespace

void CCMessageBox(const char* message, const char* title) {
    const char* shownTitle = title ? title : "";
    const char* shownMessage = message ? message : "";
    const CCMessageBoxHook& hook = installedHook();
    if (hook || !CCHasDisplay()) {
        CCLog("engine: message box: %s: %s", shownTitle, shownMessage);
        if (hook) hook(shownTitle, shownMessage);
        return;
    }
    // The window system's box waits for OK; a failure to show it is only logged.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, shownTitle, shownMessage,
                                 SDL_GL_GetCurrentWindow()) != 0)
        CCLog("engine: message box not shown (%s): %s: %s", SDL_GetError(), shownTitle,
              shownMessage);
}

CCMessageBoxHook setMessageBoxHook(CCMessageBoxHook hook) {
    return std::exchange(installedHook(), std::move(hook));
}
