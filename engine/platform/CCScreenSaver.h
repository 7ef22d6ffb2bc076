#pragma once

// Lets the desktop's screen saver and display sleep run (true) or holds them off while the
// game is in front (false): the idle timer of the application.
void CCSetScreenSaverEnabled(bool enabled);
