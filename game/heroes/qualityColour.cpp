/*
 * Picks a fixed RGB value by a plain switch, so every number gets an answer.
 */
#include "game/heroes/qualityColour.h"

ccColor3B qualityColour(int32_t colour) {
    switch (colour) {
        case 1: return ccc3(24, 122, 8);
        case 2: return ccc3(8, 105, 236);
        case 3: return ccc3(76, 14, 216);
        case 4: return ccc3(243, 78, 10);
        default: return ccc3(0, 0, 0);
    }
}
