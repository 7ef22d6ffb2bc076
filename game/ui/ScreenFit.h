#pragma once
#include "engine/core/CCGeometry.h"

// How full-screen layouts fit a screen whose shape differs a little from the design
// resolution: when the design width over the GL view's frame width lies strictly between 0.85
// and 1.1, a layout is read against the visible size divided by that ratio (each side rounded
// up to a whole point), scaled back up by it, and moved by half the difference (rounded down);
// otherwise nothing is fitted (ratio 1, the visible size, no offset).
struct ScreenFit {
    float ratio = 1.0f;
    CCSize size;
    CCPoint offset;

    static ScreenFit compute(const CCSize& visible, float designWidth, float frameWidth);
};

// The fit of this process: computed from the director and its GL view at the first call and
// kept while that director lives; later changes of the view do not change it. A new director
// computes it afresh from its own view.
const ScreenFit& currentScreenFit();
// Forgets it, so that the next call computes it again (tests switch screens).
void forgetScreenFit();

// The GL view's visible width over its height is at least 1.45 (16:9 screens and wider), at
// least 1.7 (the widest); false without a view.
bool isWideScreen();
bool isVeryWideScreen();
