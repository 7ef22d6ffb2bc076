#pragma once

class PopLayer;

// Turns the on-screen keyboard off (when the director has a GL view) and closes the popup,
// which lives on to the end of the frame.
void closeWithIme(PopLayer* popup);
