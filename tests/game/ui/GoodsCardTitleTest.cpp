#include "game/ui/GoodsCard.h"

#include <gtest/gtest.h>

#include "engine/CCNode.h"

namespace {

// A card's title keeps its centre and shrinks, never grows, until it stands clear of its
// parent's nearer side by the margin; a shorter name set later takes its full size again.
TEST(GoodsCardTitle, ALongTitleShrinksAboutItsCentreToClearTheNearerSide) {
    struct Case {
        float x, width, scale;
    };
    const Case cases[] = {
        {99, 100, 1},     // fits the 174 points between the margins about x 99
        {99, 348, 0.5f},  // twice too long
        {99, 174, 1},     // exactly fits, after a shrunk one
        {200, 72, 0.5f},  // near the right side: 36 points of room
    };
    auto* parent = new CCNode();
    parent->setContentSize(CCSize(230, 210));
    auto* title = new CCNode();
    parent->addChild(title);
    for (const Case& c : cases) {
        title->setContentSize(CCSize(c.width, 30));
        title->setPosition(CCPoint(c.x, 185));
        GoodsCard::fitTitle(title);
        EXPECT_FLOAT_EQ(title->getScale(), c.scale) << c.x << " " << c.width;
        EXPECT_EQ(title->getPositionX(), c.x);
    }
    parent->removeAllChildrenWithCleanup(true);
    title->release();
    parent->release();
}

}  // namespace
