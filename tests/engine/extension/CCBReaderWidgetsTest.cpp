/*
 * Loads layouts made from text through the reader and checks what the finished widgets hold. Each
 * test writes its frame image and layouts first, then reads them into a node tree, since the
 * reader looks both up by name. The first test follows labels and a button from file to screen and
 * on to a tap that reaches the owner. The second covers a nine-slice panel and a scroll view whose
 * content is a layout of its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "tests/engine/extension/LayoutTest.h"

namespace {

// The owner of a screen with a button: counts the button's events.
class ButtonOwner : public CCObject, public CCBSelectorResolver {
public:
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    // The reader passes the name from the layout's controlCallback line; a name other than "onOk"
    // gets null, so no handler.
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char* name) override {
        return std::string(name) == "onOk" ? cccontrol_selector(ButtonOwner::onOk) : nullptr;
    }
    void onOk(CCObject*, CCControlEvent event) { events.push_back(event); }
    std::vector<CCControlEvent> events;
};

class LayoutWidgets : public LayoutTest {
protected:
    // Children stand in the order the layout text lists them, so index 2 is the third nested node.
    // The cast is unchecked; tests that doubt the type follow it with a dynamic_cast.
    static CCNode* child(CCNode* node, unsigned int index) {
        return static_cast<CCNode*>(node->getChildren()->objectAtIndex(index));
    }
};

TEST_F(LayoutWidgets, LabelsTakeTheirTextFromTheNodeTextMapButButtonTitlesDoNot) {
    solidFrame("button.png", 12, 12, kBlue);
    writeLayout("layout/widgets.ccbi", R"(
        node CCLayer {
          node CCLabelTTF {
            text string "From the file"
            fontName fontName "Helvetica"
            scaledFloat fontSize 10 1
            integerChoice horizontalAlignment 1
            size dimensions 60 20 0
            colour color 0 255 0
          }
          node CCLabelTTF { text string "Kept" }
          node CCControlButton owner ok {
            string title|1 "OK"
            string title|3 "Wait"
            colour titleColor|2 255 0 0
            spriteFrame backgroundSpriteFrame|1 "" "button.png"
            size preferedSize 40 20 0
            check zoomOnTouchDown 0
            controlCallback ccControl "onOk" 2 32
            position position 48 32 0
          }
        })");
    // The map must be set before the read. Key 1 is the first label and, by the same count, 3 is
    // the button; the second label is 2, has no entry and keeps its text.
    CCBReader::setNodeTextMap(
        {{"layout/widgets.ccbi/1", "Replaced"}, {"layout/widgets.ccbi/3", "Not a title"}});
    // The tablet object covers only the read, where scaled values are worked out. It ends before
    // the button is drawn and tapped.
    std::optional<TabletApplication> tablet;
    tablet.emplace();
    ButtonOwner& owner = keep(new ButtonOwner());
    CCNode* root = read("layout/widgets.ccbi", &owner);
    tablet.reset();
    ASSERT_NE(root, nullptr);

    auto* replaced = dynamic_cast<CCLabelTTF*>(child(root, 0));
    ASSERT_NE(replaced, nullptr);
    EXPECT_STREQ(replaced->getString(), "Replaced");
    // The file's 10 carries the scale flag 1, so the tablet doubles it to 20.
    EXPECT_EQ(replaced->getFontSize(), 20);  // scaled on the tablet
    EXPECT_EQ(replaced->getHorizontalAlignment(), 1);
    EXPECT_TRUE(replaced->getDimensions().equals(CCSize(60, 20)));
    EXPECT_STREQ(static_cast<CCLabelTTF*>(child(root, 1))->getString(), "Kept");

    auto* button = dynamic_cast<CCControlButton*>(child(root, 2));
    ASSERT_NE(button, nullptr);
    // The number after the bar in a property name picks the state: 1 is normal, 2 highlighted, 3
    // disabled.
    EXPECT_STREQ(button->getTitleForState(CCControlStateNormal)->getCString(), "OK");
    EXPECT_STREQ(button->getTitleForState(CCControlStateDisabled)->getCString(), "Wait");
    EXPECT_EQ(button->getTitleColorForState(CCControlStateHighlighted).r, 255);
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_TRUE(button->getPreferredSize().equals(CCSize(40, 20)));

    scene->addChild(root);
    frames->step();
    // At 40 wide the button spans x 28 to 68, so 33 is inside. The 12-wide image unstretched would
    // span only 42 to 54.
    EXPECT_EQ(gl.readPixel(48 - 15, 32), kBlue);  // the background, stretched to 40 x 20
    touches->tap(1, CCPoint(48, 32));
    EXPECT_EQ(owner.events, std::vector<CCControlEvent>{32});
}

TEST_F(LayoutWidgets, NineSliceAndScrollViewTakeTheirOwnSizes) {
    solidFrame("panel.png", 9, 9, kGreen);
    writeLayout("layout/list.ccbi", R"(
        node CCLayer {
          size contentSize 300 200 0
          node CCSprite { position position 0 0 0 }
          node CCSprite { position position 0 0 0 }
        })");
    // The panel gives two sizes; the preferred 50 x 30 must win over the content size of 5 x 5.
    writeLayout("layout/window.ccbi", R"(
        node CCNode {
          node CCScale9Sprite {
            spriteFrame spriteFrame "" "panel.png"
            size contentSize 5 5 0
            size preferedSize 50 30 0
            float insetLeft 3
            float insetTop 2
            float insetRight 3
            float insetBottom 2
            byte opacity 128
            blendFunc blendFunc 1 0
          }
          node CCScrollView {
            size contentSize 80 40 0
            check clipsToBounds 1
            check bounces 0
            integerChoice direction 1
            ccbFile container "layout/list.ccbi"
          }
        })");
    CCNode* root = nullptr;
    const std::string log = logOf([&] { root = read("layout/window.ccbi"); });
    ASSERT_NE(root, nullptr);
    auto* panel = dynamic_cast<CCScale9Sprite*>(child(root, 0));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getContentSize().equals(CCSize(50, 30)));
    EXPECT_EQ(panel->getInsetLeft(), 3);
    EXPECT_EQ(panel->getInsetBottom(), 2);
    EXPECT_EQ(panel->getOpacity(), 128);

    auto* list = dynamic_cast<CCScrollView*>(child(root, 1));
    ASSERT_NE(list, nullptr);
    // For a scroll view the file's content size becomes the view size; the container keeps the 300
    // x 200 of its own layout.
    EXPECT_TRUE(list->getViewSize().equals(CCSize(80, 40)));
    EXPECT_TRUE(list->isClippingToBounds());
    EXPECT_FALSE(list->isBounceable());
    EXPECT_EQ(list->getDirection(), kCCScrollViewDirectionVertical);
    ASSERT_NE(list->getContainer(), nullptr);
    EXPECT_EQ(list->getContainer()->getChildrenCount(), 2u);
    EXPECT_TRUE(list->getContainer()->getContentSize().equals(CCSize(300, 200)));
    // Ignored without a word.
    EXPECT_EQ(log.find("Unexpected property"), std::string::npos) << log;
}

}  // namespace
