#pragma once
#include "engine/core/CCGeometry.h"

float ccpLength(const CCPoint& p);
float ccpDistance(const CCPoint& a, const CCPoint& b);
// A zero vector gives non-finite values.
CCPoint ccpNormalize(const CCPoint& p);
CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float t);
// The bounds may come in either order.
float clampf(float value, float bound1, float bound2);
CCPoint ccpClamp(const CCPoint& p, const CCPoint& bound1, const CCPoint& bound2);
CCPoint ccpFromSize(const CCSize& s);
bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);
// Signed angle in radians from a to b; magnitudes below the float epsilon give 0.
float ccpAngleSigned(const CCPoint& a, const CCPoint& b);
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);
// Lines AB and CD: the intersection is A + S (B - A) = C + T (D - C). False for parallel lines
// and for an undefined line (A = B or C = D).
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                      float* S, float* T);
