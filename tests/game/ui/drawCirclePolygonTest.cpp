/*
 * Checks that circlePolygonPoints, given 4 segments, fills 5 points a quarter turn apart, the last
 * repeating the first.
 */
#include "game/ui/drawCirclePolygon.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DrawCirclePolygon, FourSegmentsFromAngleZeroVisitTheAxesAndCloseOnTheFirstPoint) {
    struct Case {
        CCPoint centre;
        float radius;
        float start;
        CCPoint expected[5];
    };
    // In the second case, point 1 is at angle pi: x = 10 - 2 = 8, y = 5.
    const Case cases[] = {
        {CCPoint(0, 0), 1, 0, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
        {CCPoint(10, 5),
         2,
         static_cast<float>(M_PI / 2),
         {{10, 7}, {8, 5}, {10, 3}, {12, 5}, {10, 7}}},
    };
    for (const Case& c : cases) {
        CCPoint points[5];
        circlePolygonPoints(points, c.centre, c.radius, c.start, 4);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-5) << i;
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-5) << i;
        }
    }
}
