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
        {99, 100, 1},     // fits the 164 points between the margins about x 99
        {99, 328, 0.5f},  // twice too long
        {99, 164, 1},     // exactly fits, after a shrunk one
        {200, 52, 0.5f},  // near the right side: 26 points of room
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

// On the troops and buildings page the title stands at x 99 of a 230-point card and the turn
// button's 36 points at x 205, from 187 on. A title as long as the longest English ones ("Guard
// Tower", "Research Lab") or longer stops short of the button by a gap that a player at 800 x 600,
// where a point is drawn at 0.78 pixels, still sees: 6 points.
TEST(GoodsCardTitle, ALongTitleStaysClearOfTheTurnButtonBesideIt) {
    constexpr float kButtonLeft = 187;
    constexpr float kSeenGap = 6;
    auto* parent = new CCNode();
    parent->setContentSize(CCSize(230, 210));
    auto* title = new CCNode();
    parent->addChild(title);
    title->setPosition(CCPoint(99, 185));
    for (const float width : {180.f, 200.f, 260.f}) {
        title->setContentSize(CCSize(width, 30));
        GoodsCard::fitTitle(title);
        EXPECT_LE(99 + width * title->getScale() / 2, kButtonLeft - kSeenGap) << width;
    }
    parent->removeAllChildrenWithCleanup(true);
    title->release();
    parent->release();
}

}  // namespace
