#pragma once

// True when a window system is there to show alerts and open pages: DISPLAY or
// WAYLAND_DISPLAY is set and SDL_VIDEODRIVER is not offscreen or dummy.
bool CCHasDisplay();
