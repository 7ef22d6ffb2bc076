/*
 * Does component-wise arithmetic on two-float vectors; each output component needs only the
 * matching input components and a factor computed beforehand, so out may be an input.
 */
#include "engine/render/kmVec2.h"

#include <cmath>

#include "engine/render/kmUtility.h"

kmVec2* kmVec2Normalize(kmVec2* out, const kmVec2* v) {
    const float inverseLength = 1.0f / std::sqrt(kmSQR(v->x) + kmSQR(v->y));
    out->x = v->x * inverseLength;
    out->y = v->y * inverseLength;
    return out;
}

kmVec2* kmVec2Add(kmVec2* out, const kmVec2* a, const kmVec2* b) {
    out->x = a->x + b->x;
    out->y = a->y + b->y;
    return out;
}

kmVec2* kmVec2Scale(kmVec2* out, const kmVec2* v, float s) {
    out->x = v->x * s;
    out->y = v->y * s;
    return out;
}
