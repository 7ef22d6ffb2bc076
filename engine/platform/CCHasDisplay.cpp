/*
 * Reads the environment afresh on each call and contacts no display server; a display variable set
 * to an empty string counts as unset.
 */
#include "engine/platform/CCHasDisplay.h"

#include <cstdlib>
#include <cstring>

bool CCHasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}
