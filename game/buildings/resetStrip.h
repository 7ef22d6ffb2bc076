#pragma once

class CCScrollView;

// Empties a scroll view's strip of tiles (its container's children removed with cleanup) and
// sizes its content for a row of tiles `width` points wide: the view's own size when the row
// fits, the row centred; else as wide as the row, which starts at 0. Answers the x of the row's
// left edge. A width of 0 or less just empties the strip.
float resetStrip(CCScrollView* view, float width);
