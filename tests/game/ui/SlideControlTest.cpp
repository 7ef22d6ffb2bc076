/*
 * Checks how SlideControl lays items out in a row or column, scales them, picks the current one,
 * snaps to it and loops them once there are enough. A typical test makes a control, adjusts its
 * settings, hands over the items, moves the content offset and reads back positions, scales or
 * pixels. Positions and the current item are right straight after an unanimated offset change,
 * whereas pixels need a stepped frame and animations need several. The last test builds the
 * control from a layout through its loader instead.
 */
#include "game/ui/SlideControl.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/ui/SliderProxyNode.h"
#include "tests/game/ui/UITest.h"

namespace {

constexpr Rgba kSlideControlGreen = {0, 255, 0, 255};
constexpr Rgba kSlideControlBlue = {0, 0, 255, 255};

// Carousels over the whole 96 x 64 surface, holding 20 x 20 squares anchored at their centres.
class Carousel : public UITest {
protected:
    // Direction 0 is a row, 1 a column and 2 both ways. View size and direction are set before
    // items arrive, because the layout depends on both.
    SlideControl* control(int direction = 0) {
        SlideControl* made = SlideControl::create();
        made->setViewSize(CCSize(kWidth, kHeight));
        made->setDirection(direction);
        scene->addChild(made);
        return made;
    }
    static CCNode* square(const ccColor4B& colour) {
        CCLayerColor* made = colourLayer(colour, 20, 20);
        // A layer ignores its anchor when positioned unless told otherwise. Without this line a
        // position would name the lower left corner, and the expected centres would be off by 10
        // points.
        made->ignoreAnchorPointForPosition(false);
        made->setAnchorPoint(CCPoint(0.5f, 0.5f));
        return made;
    }
    static std::vector<CCNode*> squares(int count) {
        std::vector<CCNode*> made;
        const ccColor4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        // The colours repeat after three, so index 3 is red again and a count of 12 stays inside
        // the array.
        for (int i = 0; i < count; ++i) made.push_back(square(colours[i % 3]));
        return made;
    }
    // Where an item's centre shows, in view points along x.
    static float shownX(SlideControl* c, CCNode* item) {
        return c->getContainer()->getPositionX() + item->getPositionX();
    }
};

TEST_F(Carousel, TwoItemsBelowTheLoopCountLieOnAContentOfTheViewAndOneSpacing) {
    SlideControl* c = control();
    std::vector<CCNode*> current;
    // Set before setItems, because laying out the first items already reports item 0 as current.
    c->setOnCurrentChanged([&](CCNode* item) { current.push_back(item); });
    const std::vector<CCNode*> items = squares(2);
    c->setItems(items);
    EXPECT_FALSE(c->loopMode());
    EXPECT_EQ(c->proxy()->getParent(), nullptr);
    EXPECT_EQ(c->items(), items);
    // One view plus one spacing for the single gap: 96 + 200 = 296. The offset can therefore run
    // from 0 down to 96 - 296 = -200.
    EXPECT_FLOAT_EQ(c->contentLength(), kWidth + 200.0f);
    EXPECT_FLOAT_EQ(c->getContentSize().width, kWidth + 200.0f);
    EXPECT_FLOAT_EQ(c->getContentSize().height, kHeight);
    EXPECT_FLOAT_EQ(shownX(c, items[0]), kWidth / 2.0f) << "the first item centred at offset 0";
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), kHeight / 2.0f);
    EXPECT_EQ(c->current(), 0);
    EXPECT_EQ(current, std::vector<CCNode*>{items[0]});

    // The second item lies at 48 + 200 = 248, so an offset of -200 shows it at 48, the middle of
    // the view.
    c->setContentOffset(c->minContainerOffset(), false);
    EXPECT_FLOAT_EQ(shownX(c, items[1]), kWidth / 2.0f) << "the last one reachable at the end";
    EXPECT_EQ(c->current(), 1);
    EXPECT_EQ(current, (std::vector<CCNode*>{items[0], items[1]}));
}

TEST_F(Carousel, ScaleFollowsTheDistanceFromTheCentre) {
    SlideControl* c = control();
    // A limit above the twelve items keeps the row from looping, so the distances grow steadily
    // instead of wrapping round.
    c->setMinLoopCount(100);
    const std::vector<CCNode*> items = squares(12);
    c->setItems(items);
    struct Case {
        size_t item;  // item i lies 200 x i points from the centre
        float scale;
    };
    // The scale drops by 0.1 for every 200 points: item 5 is 1000 away and gets 0.5, item 10 is
    // 2000 away and gets 0. Item 11 would come to -0.1 and is held at 0.
    const Case cases[] = {{0, 1.0f}, {1, 0.9f}, {5, 0.5f}, {10, 0.0f}, {11, 0.0f}};
    for (const Case& cs : cases) EXPECT_NEAR(items[cs.item]->getScale(), cs.scale, 1e-5) << cs.item;

    // With continuous scaling off there are just two sizes, 1 for the current item and 0.8 for the
    // others, however far away they are.
    c->setContinuousScale(false);
    c->refresh();
    EXPECT_FLOAT_EQ(items[0]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(items[1]->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(items[11]->getScale(), 0.8f);
}

TEST_F(Carousel, AtEqualDistancesTheEarlierItemIsCurrentAndTheSnapTarget) {
    SlideControl* c = control();
    const std::vector<CCNode*> items = squares(2);
    c->setItems(items);
    // Starts on the second item, so that the tie below has to move the current index back to 0
    // rather than merely leave it there.
    c->setContentOffset(CCPoint(-200, 0), false);
    ASSERT_EQ(c->current(), 1);
    int changes = 0;
    c->setOnCurrentChanged([&](CCNode*) { ++changes; });
    // The items now show at 48 - 100 = -52 and 248 - 100 = 148, both 100 points from the middle at
    // 48.
    c->setContentOffset(CCPoint(-100, 0), false);
    EXPECT_EQ(c->current(), 0);
    EXPECT_EQ(changes, 1);
    c->setContentOffset(CCPoint(-90, 0), false);
    EXPECT_EQ(changes, 1) << "no call while the current item stays";

    c->setContentOffset(CCPoint(-100, 0), false);
    // The snap settles the same tie the same way, and without animation the offset is at its
    // target as soon as the call returns.
    c->relocateContainer(false);
    EXPECT_FLOAT_EQ(c->getContentOffset().x, 0.0f);
    // Nearer the second one, the snap goes there, animated when asked.
    c->setContentOffset(CCPoint(-120, 0), false);
    // At -120 the first item is 120 points from the middle and the second 80, so the target is
    // -200.
    c->relocateContainer(true);
    EXPECT_TRUE(c->isAnimating());
    frames->step(30);
    EXPECT_FALSE(c->isAnimating());
    EXPECT_FLOAT_EQ(c->getContentOffset().x, -200.0f);
    EXPECT_EQ(c->current(), 1);
}

TEST_F(Carousel, ThreeItemsInALongerViewLoopAtAThirdOfTheView) {
    SlideControl* c = control();
    // Three items 20 apart would cover only 60 of the 96 points, so looping raises the spacing to
    // 96 / 3 = 32 and one round fills the view.
    c->setSpacing(20);
    const std::vector<CCNode*> items = squares(3);
    c->setItems(items);
    ASSERT_TRUE(c->loopMode());
    EXPECT_FLOAT_EQ(c->spacing(), kWidth / 3.0f);
    EXPECT_FLOAT_EQ(c->contentLength(), SlideControl::kLoopContentLength);
    // In loop mode items() also counts the proxy, so three items give four entries.
    ASSERT_EQ(c->items().size(), 4u);
    EXPECT_EQ(c->items().back(), c->proxy());
    EXPECT_EQ(c->proxy()->getParent(), c->getContainer());
    // Recentred: the current item sits in the middle of the view at the loop's centre.
    ASSERT_EQ(c->current(), 0);
    EXPECT_FLOAT_EQ(items[0]->getPositionX(), SlideControl::kLoopCentre);
    EXPECT_FLOAT_EQ(shownX(c, items[0]), 48);
    // The third item, which lay past the right edge, came round to the left.
    EXPECT_FLOAT_EQ(shownX(c, items[1]), 80);
    // Two spacings to the right would be 48 + 64 = 112, beyond the edge at 96. One round of 3 x 32
    // = 96 less gives 16.
    EXPECT_FLOAT_EQ(shownX(c, items[2]), 16);

    // Adding an item lays the row out again, the proxy still last.
    c->addItem(square({255, 255, 255, 255}));
    EXPECT_EQ(c->items().size(), 5u);
    EXPECT_EQ(c->items().back(), c->proxy());
}

TEST_F(Carousel, LoopingBringsTheFirstItemInFromTheFarSideAndTheProxyDrawsACutItem) {
    SlideControl* c = control();
    c->setSpacing(20);  // widened to a third of the view: 32
    // Without falloff the squares stay 20 points wide away from the middle, so the edges worked
    // out below are exact.
    c->setScaleFalloff(0);
    const std::vector<CCNode*> items = squares(3);  // red, green, blue
    c->setItems(items);
    ASSERT_TRUE(c->loopMode());
    // Later offsets are given relative to this one, because a looping row rests around the loop's
    // centre and not at offset 0.
    const CCPoint start = c->getContentOffset();
    frames->step();
    // Blue, centred at 16, covers 6 to 26, which leaves x = 2 empty until the proxy draws there.
    EXPECT_NE(pixel(2, 32), kSlideControlGreen);

    // Ten points right: the green item (70..90) moves to 80..100 and the right edge cuts it;
    // the proxy draws it again at the left edge (-16..4).
    c->setContentOffset(start + CCPoint(10, 0), false);
    // The proxy picks its source during the offset change itself; only the pixel checks have to
    // wait for a frame.
    EXPECT_EQ(c->proxy()->source(), items[1]);
    EXPECT_EQ(c->proxy()->sourceIndex(), 1);
    frames->step();
    EXPECT_EQ(pixel(2, 32), kSlideControlGreen);
    EXPECT_EQ(pixel(93, 32), kSlideControlGreen);
    EXPECT_NE(pixel(2, 50), kSlideControlGreen) << "nothing above the row";

    // Past the last item (blue) the first one (red) comes in on the right.
    c->setContentOffset(start - CCPoint(72, 0), false);
    EXPECT_FLOAT_EQ(shownX(c, items[1]), 8);
    EXPECT_FLOAT_EQ(shownX(c, items[2]), 40);
    // Red would be at 48 - 72 = -24, and one round of 96 more brings it to 72.
    EXPECT_FLOAT_EQ(shownX(c, items[0]), 72);
    frames->step();
    EXPECT_EQ(pixel(72, 32), kRed);
    EXPECT_EQ(pixel(40, 32), kSlideControlBlue);

    // Nothing cut: the proxy draws nothing.
    c->setContentOffset(start, false);
    // At the start the squares cover 6 to 26, 38 to 58 and 70 to 90, so none crosses an edge.
    EXPECT_EQ(c->proxy()->source(), nullptr);
    EXPECT_EQ(c->proxy()->sourceIndex(), -1);
}

TEST_F(Carousel, TheEndOfAnAnimatedScrollRecentresTheCurrentItem) {
    SlideControl* c = control();
    c->setSpacing(20);
    const std::vector<CCNode*> items = squares(3);
    c->setItems(items);
    // Green moves from 80 to 40, only 8 points from the middle, while blue wraps to 72 and red
    // lies at 8. The snap therefore goes to green.
    c->setContentOffset(c->getContentOffset() - CCPoint(40, 0), false);
    c->relocateContainer(true);
    frames->step(30);
    ASSERT_FALSE(c->isAnimating());
    EXPECT_EQ(c->current(), 1);
    // Recentring shifts the item and the container together: the item returns to the loop's
    // centre, yet still shows at 48.
    EXPECT_FLOAT_EQ(items[1]->getPositionX(), SlideControl::kLoopCentre);
    EXPECT_FLOAT_EQ(shownX(c, items[1]), 48);
}

TEST_F(Carousel, ItemsAreLaidOutDownAColumnAndNotInBothDirections) {
    SlideControl* column = control(1);
    column->setMinLoopCount(5);
    const std::vector<CCNode*> items = squares(2);
    column->setItems(items);
    EXPECT_FLOAT_EQ(column->getContentSize().height, kHeight + 200.0f);
    EXPECT_FLOAT_EQ(items[0]->getPositionX(), kWidth / 2.0f);
    EXPECT_FLOAT_EQ(items[1]->getPositionY() - items[0]->getPositionY(), 200.0f);

    // With both directions there is no single axis to lay items along, so the item keeps its own
    // position and no item becomes current.
    SlideControl* both = control(2);
    CCNode* item = square({255, 0, 0, 255});
    item->setPosition(CCPoint(3, 4));
    both->addItem(item);
    EXPECT_TRUE(item->getPosition().equals(CCPoint(3, 4))) << "logged and left alone";
    EXPECT_EQ(both->current(), -1);
}

TEST_F(Carousel, ALayoutNamingTheClassMakesOneThroughItsLoader) {
    writeLayout("layout/interface/heroconsole.ccbi",
                "node CCLayer {\n"
                "  size contentSize 96 64 0\n"
                "  node SlideControl {\n"
                "    size contentSize 80 40 0\n"
                "    integerChoice direction 0\n"
                "  }\n"
                "}\n");
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // The class name has to be registered before reading, since the reader finds the loader by the
    // name in the layout.
    library->registerCCNodeLoader("SlideControl", SlideControlLoader::loader());
    auto* reader = new CCBReader(library);
    CCNode* root = reader->readNodeGraphFromFile("layout/interface/heroconsole.ccbi", nullptr,
                                                 CCSize(kWidth, kHeight));
    reader->release();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* made =
        dynamic_cast<SlideControl*>(static_cast<CCNode*>(root->getChildren()->objectAtIndex(0)));
    ASSERT_NE(made, nullptr);
    // The control is its own scroll delegate, and its view size comes from the contentSize in the
    // layout.
    EXPECT_EQ(made->getDelegate(), made);
    EXPECT_FLOAT_EQ(made->getViewSize().width, 80);
    EXPECT_EQ(made->getDirection(), 0);
}

}  // namespace
