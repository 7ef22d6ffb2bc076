#pragma once

class CCBReader;
class CCNode;
class CCObject;

// Reads a layout with the reader and fits a full-screen root to the screen. The flags are
// ints compared with 1 (or 0 for noFit):
// - noFit 0: read against the screen fit's size and scale a full-screen root by its ratio
//   (ScreenFit); 1: read against the visible size, scale 1;
// - rotate 1: read with width and height swapped and turn the root by -90 degrees;
// - fullScreen 1: a root that is a layer within 2 points of the size it was read against is
//   placed at the visible origin (plus the fit's offset when fitted, and kept centred when
//   turned) and scaled. On a wide screen, a layout whose base name preceded by "#" has a
//   non-zero value in the client configuration then has each direct child of the root scaled
//   to the root's height (a child of no height is left alone).
// Any other root is returned as read. Null when the layout cannot be read.
CCNode* readCCBIFitted(CCBReader* reader, const char* path, CCObject* owner, int fullScreen,
                       int noFit, int rotate);

// The root of a small layout (an effect, a decoration) read with the engine's loaders alone, no
// owner and the window as its container; null when it cannot be read.
CCNode* loadCCBINode(const char* path);
