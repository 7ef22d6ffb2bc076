#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

// Flat-colour drawing without textures, with the "ShaderPosition_uColor" program: lines,
// outlines, filled polygons and triangle lists in the current model-view matrix. Each call
// draws once and counts one draw call; blending is left as it is. Vertices are in points.
// The draw colour is process-wide. Main thread only.

// Sets the colour of ccDrawLines and ccDrawPoly; (1, 1, 1, 1) until first set.
void ccDrawColor4F(float r, float g, float b, float a);
// count vertices of two floats each, joined pairwise as GL_LINES (an odd last vertex is unused).
void ccDrawLines(const float* vertices, unsigned int count);
// The outline through the points: a closed loop or an open strip.
void ccDrawPoly(const CCPoint* points, unsigned int count, bool closed);
// The polygon through the points filled as a triangle fan in the colour.
void ccDrawSolidPoly(const CCPoint* points, unsigned int count, ccColor4F color);
// The axis-aligned rectangle with corners origin and destination, filled.
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);
// count vertices of two floats each, taken three at a time as filled triangles.
void ccDrawSolidTriangles(const float* vertices, unsigned int count, ccColor4F color);
