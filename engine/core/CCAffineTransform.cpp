/*
 * Applies, combines and inverts 2D affine transforms, all by value, and expands them to a 4x4
 * matrix for GL. Points count as row vectors, which is why the first operand of a concatenation
 * acts first. Rectangles go through the point function corner by corner.
 */
#include "engine/core/CCAffineTransform.h"

#include <algorithm>

const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return {a, b, c, d, tx, ty};
}

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t) {
    // Works in double and rounds to float once, at the end, so the intermediate sums lose less
    // precision.
    const double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    const double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return CCPoint(static_cast<float>(x), static_cast<float>(y));
}

// All four corners are needed because a rotation can make any of them the extreme one. A quarter
// turn (a 0, b 1, c -1, d 0) takes the rectangle at (0, 0) sized 2 by 1 to (-1, 0) sized 1 by 2.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
    const float minX = rect.getMinX(), maxX = rect.getMaxX();
    const float minY = rect.getMinY(), maxY = rect.getMaxY();
    const CCPoint corners[4] = {
        CCPointApplyAffineTransform(CCPoint(minX, minY), t),
        CCPointApplyAffineTransform(CCPoint(maxX, minY), t),
        CCPointApplyAffineTransform(CCPoint(minX, maxY), t),
        CCPointApplyAffineTransform(CCPoint(maxX, maxY), t),
    };
    float lowX = corners[0].x, highX = corners[0].x, lowY = corners[0].y, highY = corners[0].y;
    for (const CCPoint& p : corners) {
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y);
        highY = std::max(highY, p.y);
    }
    return CCRect(lowX, lowY, highX - lowX, highY - lowY);
}

// The offset is applied before t, so t scales and turns it: with a scale of 2, moving by 5 adds 10
// to tx.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y) {
    return {t.a, t.b, t.c, t.d, t.tx + t.a * x + t.c * y, t.ty + t.b * x + t.d * y};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1,
                                          const CCAffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    // The reciprocal of the determinant. For scale 4 on x, 1 on y and tx 8 it is 0.25, giving an
    // inverse with a 0.25 and tx -2.
    const float k = 1.0f / (t.a * t.d - t.b * t.c);
    return {t.d * k,
            -t.b * k,
            -t.c * k,
            t.a * k,
            k * (t.c * t.ty - t.d * t.tx),
            k * (t.b * t.tx - t.a * t.ty)};
}

void CCAffineTransformToGL(const CCAffineTransform& t, float* m) {
    std::fill(m, m + 16, 0.0f);
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[12] = t.tx;
    m[13] = t.ty;
    // Leaves z unchanged; the zero from the fill would flatten it.
    m[10] = 1.0f;
    m[15] = 1.0f;
}
