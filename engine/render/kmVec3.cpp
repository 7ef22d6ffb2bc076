/*
 * Fills, measures, normalises and copies three-float vectors, with normalising built on the length
 * function.
 */
#include "engine/render/kmVec3.h"

#include <cmath>

#include "engine/render/kmUtility.h"

kmVec3* kmVec3Fill(kmVec3* out, float x, float y, float z) {
    out->x = x;
    out->y = y;
    out->z = z;
    return out;
}

float kmVec3Length(const kmVec3* v) {
    return std::sqrt(kmSQR(v->x) + kmSQR(v->y) + kmSQR(v->z));
}

kmVec3* kmVec3Normalize(kmVec3* out, const kmVec3* v) {
    // The length is taken before the first write, so out may be v, as the look-at code relies on.
    const float inverseLength = 1.0f / kmVec3Length(v);
    out->x = v->x * inverseLength;
    out->y = v->y * inverseLength;
    out->z = v->z * inverseLength;
    return out;
}

kmVec3* kmVec3Assign(kmVec3* out, const kmVec3* v) {
    if (out == v) return out;
    *out = *v;
    return out;
}
