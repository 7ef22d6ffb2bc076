/*
 * Plane vector helpers built on the operators of CCPoint, with angles in radians. They keep no
 * state between calls; the signed angle relies on ccpNormalize, and ccpClamp applies clampf to
 * each axis.
 */
#include "engine/core/CCPointExtension.h"

#include <cfloat>
#include <cmath>

float ccpLength(const CCPoint& p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

float ccpDistance(const CCPoint& a, const CCPoint& b) {
    return ccpLength(a - b);
}

CCPoint ccpNormalize(const CCPoint& p) {
    return p * (1.0f / ccpLength(p));
}

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float t) {
    // A t of 0 gives a and 1 gives b; values outside that range extrapolate, as t is not clamped.
    return a * (1.0f - t) + b * t;
}

float clampf(float value, float bound1, float bound2) {
    const float low = bound1 < bound2 ? bound1 : bound2;
    const float high = bound1 < bound2 ? bound2 : bound1;
    if (value < low) return low;
    if (value >= high) return high;
    return value;
}

CCPoint ccpClamp(const CCPoint& p, const CCPoint& bound1, const CCPoint& bound2) {
    return CCPoint(clampf(p.x, bound1.x, bound2.x), clampf(p.y, bound1.y, bound2.y));
}

CCPoint ccpFromSize(const CCSize& s) {
    return CCPoint(s.width, s.height);
}

bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) {
    return a.x - variance <= b.x && b.x <= a.x + variance && a.y - variance <= b.y &&
           b.y <= a.y + variance;
}

float ccpAngleSigned(const CCPoint& a, const CCPoint& b) {
    const CCPoint na = ccpNormalize(a);
    const CCPoint nb = ccpNormalize(b);
    // Cross product and dot product give the turn within -pi to pi: from (1,0) to (0,1) they are 1
    // and 0, so the angle is pi/2.
    const float angle = std::atan2(na.x * nb.y - na.y * nb.x, na.x * nb.x + na.y * nb.y);
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    const CCPoint r = v - pivot;
    const float cosa = std::cos(angle), sina = std::sin(angle);
    // Turning (2,0) about (1,0) by pi/2 makes r (1,0), so the result is about (1,1).
    return CCPoint(pivot.x + r.x * cosa - r.y * sina, pivot.y + r.y * cosa + r.x * sina);
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                      float* S, float* T) {
    // S and T stay unwritten on this return.
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;
    const float BAx = B.x - A.x, BAy = B.y - A.y;
    const float DCx = D.x - C.x, DCy = D.y - C.y;
    const float ACx = A.x - C.x, ACy = A.y - C.y;
    // With A(0,0), B(4,0), C(2,-1), D(2,1) this is 2 * 4 - 0 * 0 = 8; S and T start as 4 and end
    // as 0.5, which is the point (2,0).
    const float denom = DCy * BAx - DCx * BAy;
    *S = DCx * ACy - DCy * ACx;
    *T = BAx * ACy - BAy * ACx;
    if (denom == 0) return *S == 0 || *T == 0;
    *S /= denom;
    *T /= denom;
    return true;
}
