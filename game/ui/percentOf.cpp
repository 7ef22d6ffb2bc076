/*
 * Turns a value and its whole into a percentage for a bar.
 */
#include "game/ui/percentOf.h"

#include <algorithm>

float percentOf(float value, float whole) {
    // The negated test also catches a whole that is NaN.
    if (!(whole > 0.0f)) return 0.0f;
    const float percent = value / whole * 100.0f;
    // Only NaN differs from itself; infinity over infinity ends here.
    if (!(percent == percent)) return 0.0f;
    return std::min(100.0f, std::max(0.0f, percent));
}
