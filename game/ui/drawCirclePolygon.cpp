/*
 * Spaces points evenly around a circle and passes them to the engine's polygon drawing; the
 * outline uses the current draw colour, the fill the colour given to it.
 */
#include "game/ui/drawCirclePolygon.h"

#include <cmath>
#include <vector>

#include "engine/render/CCDrawingPrimitives.h"

void circlePolygonPoints(CCPoint* out, const CCPoint& centre, float radius, float startAngle,
                         int segments) {
    // The bound is inclusive, so out needs room for segments + 1 points: 4 segments from angle 0
    // give 0, 90, 180, 270 and 360 degrees.
    for (int i = 0; i <= segments; ++i) {
        const float angle = startAngle + 2 * static_cast<float>(M_PI) * i / segments;
        out[i] = CCPoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
}

void drawCirclePolygon(const CCPoint& centre, float radius, float startAngle, int segments, float r,
                       float g, float b, float a, int solid) {
    if (segments < 1) return;
    std::vector<CCPoint> points(static_cast<size_t>(segments) + 1);
    circlePolygonPoints(points.data(), centre, radius, startAngle, segments);
    ccDrawColor4F(r, g, b, a);
    const auto count = static_cast<unsigned int>(points.size());
    if (solid == 1)
        ccDrawSolidPoly(points.data(), count, ccColor4F{r, g, b, a});
    else
        ccDrawPoly(points.data(), count, false);
}
