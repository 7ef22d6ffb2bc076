/*
 * Switches SDL's own screen saver setting to match the flag.
 */
#include "engine/platform/CCScreenSaver.h"

#include <SDL.h>

void CCSetScreenSaverEnabled(bool enabled) {
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
