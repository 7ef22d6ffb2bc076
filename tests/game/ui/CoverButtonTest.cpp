/*
 * Checks a button made of a control and a separate cover node laid over it: the cover follows the
 * control's zoom, grey reaches both, and a layout lacking either part traps. Layouts are written
 * as text and read back through a loader library or openPopup. The control is the control button
 * tagged 1000 and the cover is the node tagged 2000, so a layout has to carry both tags.
 */
#include "game/ui/CoverButton.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCSprite.h"
#include "game/ui/openPopup.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"

namespace {

// A 40 x 20 blue button in the middle of the window that zooms while pressed, covered by a
// red picture (with a picture of its own inside) and a plain node.
const char* const kButtonLayout =
    "node CoverButton {\n"
    "  position position 48 32 0\n"
    "  node CCControlButton {\n"
    "    integer tag 1000\n"
    "    spriteFrame backgroundSpriteFrame|1 \"\" \"layout/layoutpic/blue.png\"\n"
    "    size preferedSize 40 20 0\n"
    "    check zoomOnTouchDown 1\n"
    "  }\n"
    "  node CCNode {\n"
    "    integer tag 2000\n"
    "    node CCSprite {\n"
    "      spriteFrame displayFrame \"\" \"layout/layoutpic/red.png\"\n"
    "      node CCSprite { spriteFrame displayFrame \"\" \"layout/layoutpic/red.png\" }\n"
    "    }\n"
    "    node CCNode { }\n"
    "  }\n"
    "}\n";

class CoverButtons : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The layouts name these two pictures, so they are written before any layout is read.
        writeImage("layout/layoutpic/blue.png", 4, 4, Rgba{0, 0, 255, 255});
        writeImage("layout/layoutpic/red.png", 8, 8, kRed);
    }

    // Reads a layout with the CoverButton loader registered.
    CCNode* read(const char* path) {
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        // The layout's root is of class CoverButton, which the reader can build only with a loader
        // registered under that very name.
        library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
        auto* reader = new CCBReader(library);
        reader->autorelease();
        return reader->readNodeGraphFromFile(path);
    }

    // The node must have more than i children, and one that never had a child has no array at all.
    // Callers check the real type with their own dynamic_cast.
    static CCNode* childAt(CCNode* node, unsigned int i) {
        return static_cast<CCNode*>(node->getChildren()->objectAtIndex(i));
    }
};

TEST_F(CoverButtons, TheCoverFollowsThePressZoomInTheSameFrame) {
    writeLayout("layout/common/button.ccbi", kButtonLayout);
    auto* button = dynamic_cast<CoverButton*>(read("layout/common/button.ccbi"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getControl(), nullptr);
    ASSERT_NE(button->getCover(), nullptr);
    // The scene takes hold of the button before the first frame; until then nothing in the test
    // owns the graph that was read.
    scene->addChild(button);
    frames->step();

    // The point is the button's own position, the middle of its 40 x 20 area, and the touch stays
    // down through the loop.
    touches->down(0, CCPoint(48, 32));
    float largest = 1;
    for (int frame = 0; frame < 20; ++frame) {
        frames->step();
        // Compared after every single frame, so a cover that trailed the control by one frame
        // would fail while the zoom is moving.
        EXPECT_FLOAT_EQ(button->getCover()->getScaleX(), button->getControl()->getScaleX());
        EXPECT_FLOAT_EQ(button->getCover()->getScaleY(), button->getControl()->getScaleY());
        largest = std::max(largest, button->getCover()->getScaleX());
    }
    // Without this the equalities above would also hold for a button that never zoomed, with both
    // scales staying at 1.
    EXPECT_GT(largest, 1.05f);
    touches->up(0, CCPoint(48, 32));
    for (int frame = 0; frame < 20; ++frame) {
        frames->step();
        EXPECT_FLOAT_EQ(button->getCover()->getScaleX(), button->getControl()->getScaleX());
    }
    // Twenty frames after the release the zoom has run back, so the cover must end at its full
    // size and not at some scale in between.
    EXPECT_FLOAT_EQ(button->getCover()->getScaleX(), 1);
}

TEST_F(CoverButtons, GreyReachesTheControlAndTheCoversDirectChildrenOnly) {
    writeLayout("layout/common/button.ccbi", kButtonLayout);
    auto* button = dynamic_cast<CoverButton*>(read("layout/common/button.ccbi"));
    ASSERT_NE(button, nullptr);
    // The cover's first child is the red sprite and its second a plain node, so greying also has
    // to get past a child that is no sprite.
    auto* picture = dynamic_cast<CCSprite*>(childAt(button->getCover(), 0));
    ASSERT_NE(picture, nullptr);
    auto* inner = dynamic_cast<CCSprite*>(childAt(picture, 0));
    ASSERT_NE(inner, nullptr);

    button->setGray(true);
    EXPECT_TRUE(button->getControl()->isGrayScale());
    EXPECT_TRUE(picture->isGrayScale());
    // The inner sprite is a grandchild of the cover: grey goes one level down and no further.
    EXPECT_FALSE(inner->isGrayScale());
    button->setGray(false);
    EXPECT_FALSE(button->getControl()->isGrayScale());
    EXPECT_FALSE(picture->isGrayScale());
}

TEST_F(CoverButtons, ALayoutWithoutTheControlOrTheCoverIsAProgrammingError) {
    // Each layout breaks one condition: the first has no node tagged 2000, the second none tagged
    // 1000, and the third has both tags but the wrong class under 1000.
    writeLayout("layout/common/nocover.ccbi",
                "node CoverButton { node CCControlButton { integer tag 1000 } }");
    writeLayout("layout/common/nocontrol.ccbi",
                "node CoverButton { node CCNode { integer tag 2000 } }");
    writeLayout("layout/common/plain.ccbi",  // a plain node is no control button
                "node CoverButton { node CCNode { integer tag 1000 }\n"
                "  node CCNode { integer tag 2000 } }");
    EXPECT_TRAPS(read("layout/common/nocover.ccbi"));
    EXPECT_TRAPS(read("layout/common/nocontrol.ccbi"));
    EXPECT_TRAPS(read("layout/common/plain.ccbi"));
    // A button made in code has been through no layout, so it has neither control nor cover to
    // grey.
    EXPECT_TRAPS(CoverButton::create()->setGray(true));
}

TEST_F(CoverButtons, PopupsRegisterTheCoverButtonLoaderWhenAsked) {
    // The button sits inside a layer because openPopup is asked for a root of class CCLayer.
    writeLayout(
        "layout/interface/buttons.ccbi",
        std::string("node CCLayer {\n size contentSize 100 100 1\n") + kButtonLayout + "}\n");
    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    // The two calls differ only in the argument after the holder. With 0 the CoverButton loader is
    // not registered, and the whole popup comes back null instead of opening without its button.
    CCLayer* without = openPopup("layout/interface/buttons.ccbi", "CCLayer", nullptr, nullptr,
                                 holder, 0, 1, 1, 2, 0);
    EXPECT_EQ(without, nullptr);
    CCLayer* with = openPopup("layout/interface/buttons.ccbi", "CCLayer", nullptr, nullptr, holder,
                              1, 1, 1, 2, 0);
    ASSERT_NE(with, nullptr);
    // The button is the layer's only child in the layout, hence index 0.
    EXPECT_NE(dynamic_cast<CoverButton*>(childAt(with, 0)), nullptr);
}

}  // namespace
