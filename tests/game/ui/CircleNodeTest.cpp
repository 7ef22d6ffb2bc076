/*
 * Draws a circle node at its natural size over black and checks each pixel of the screen, so a
 * circle that is too wide or off centre fails.
 */
#include "game/ui/CircleNode.h"

#include <gtest/gtest.h>

#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "tests/game/ui/UITest.h"

namespace {

class CircleNodes : public UITest {};

TEST_F(CircleNodes, UnscaledItCoversOnlyTheUnitCircleAroundItsPosition) {
    constexpr Rgba kMagenta = {255, 0, 255, 255};
    scene->addChild(colourLayer(ccc4(0, 0, 0, 255), kWidth, kHeight));
    CircleNode* circle = CircleNode::create();
    EXPECT_TRUE(circle->getContentSize().equals(CCSize(1, 1)));
    // Pixel centres sit at half points: (47.5, 31.5) is about 0.71 from here and is painted,
    // (46.5, 31.5) is about 1.58 away and is not.
    circle->setPosition(CCPoint(48, 32));
    scene->addChild(circle);
    frames->step();
    // The four pixels whose centres lie within one point of (48, 32).
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(pixel(x, y) == kMagenta, (x == 47 || x == 48) && (y == 31 || y == 32))
                << x << "," << y;
}

}  // namespace
