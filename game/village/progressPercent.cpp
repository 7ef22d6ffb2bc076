/*
 * Turns time left into a bar percentage: 25 of 100 gives 75.
 */
#include "game/village/progressPercent.h"

float progressPercent(float remaining, float total) {
    if (total <= 0) return 100.0f;
    return (1.0f - remaining / total) * 100.0f;
}
