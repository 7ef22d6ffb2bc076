#pragma once
#include "engine/core/CCGeometry.h"

// A 2D affine transform: (x, y) maps to (a x + c y + tx, b x + d y + ty).
struct CCAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

extern const CCAffineTransform CCAffineTransformIdentity;

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
// The bounding box of the four transformed corners.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y);
// t1 applied first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform gives non-finite values.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);
// The column-major 4x4 GL matrix of the transform.
void CCAffineTransformToGL(const CCAffineTransform& t, float* out16);
