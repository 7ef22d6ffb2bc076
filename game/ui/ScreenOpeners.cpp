/*
 * Keeps the one table in a function-local static, built at first use.
 */
#include "game/ui/ScreenOpeners.h"

ScreenOpeners& screenOpeners() {
    static ScreenOpeners openers;
    return openers;
}

void resetScreenOpeners() {
    screenOpeners() = ScreenOpeners();
}
