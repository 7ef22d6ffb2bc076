#pragma once
#include "engine/core/CCGeometry.h"

// Draws a circle as a polygon of n segments starting at the angle (radians): n + 1 points, the
// last equal to the first, in the colour (r, g, b, a); filled when solid is 1, else an open
// polyline. Nothing for fewer than one segment.
void drawCirclePolygon(const CCPoint& centre, float radius, float startAngle, int segments, float r,
                       float g, float b, float a, int solid);

// The n + 1 points drawCirclePolygon draws.
void circlePolygonPoints(CCPoint* out, const CCPoint& centre, float radius, float startAngle,
                         int segments);
