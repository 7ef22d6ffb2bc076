/*
 * Limits a figure before printing it; a negative most counts as 0, which keeps clamp's bounds in
 * order.
 */
#include "game/ui/figureText.h"

#include <algorithm>

int64_t shownFigure(int64_t value, int64_t most) {
    return std::clamp<int64_t>(value, 0, std::max<int64_t>(most, 0));
}

std::string figureText(int64_t value, int64_t most) {
    return std::to_string(shownFigure(value, most));
}
