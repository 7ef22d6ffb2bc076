// The figure rule of the legibility check under a popup: a figure the popup's panel leaves is
// told by the badge under it or the icon beside it while the panel leaves that picture's middle
// seen, and stands bare once the panel covers the picture's middle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTexture2D.h"
#include "game/ui/PopLayer.h"
#include "tests/app/LiveLegibility.h"
#include "tests/support/ViewTest.h"

namespace {

class LiveLegibility : public ViewTest {
protected:
    // A square picture of the given side, in one opaque colour, at the point.
    static CCSprite* square(float side, const CCPoint& at) {
        const std::vector<uint32_t> texels(4, 0xff3050d0u);
        auto* texture = new CCTexture2D();
        EXPECT_TRUE(texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 2, 2,
                                          CCSize(2, 2)));
        texture->autorelease();
        auto* sprite = new CCSprite();
        EXPECT_TRUE(sprite->initWithTexture(texture));
        sprite->autorelease();
        sprite->setScale(side / 2);
        sprite->setPosition(at);
        return sprite;
    }
    static CCLabelTTF* figure(const char* text, const CCPoint& at) {
        CCLabelTTF* label = CCLabelTTF::create(text, "DejaVu Sans", 12);
        label->setPosition(at);
        return label;
    }
    // The faults of the figure rule over the root, with a popup over it whose panel is the box
    // (none when empty).
    static std::vector<std::string> faultsUnder(CCNode* root, const CCRect& panelBox) {
        auto* popup = new PopLayer(false);
        popup->init();
        popup->autorelease();
        if (panelBox.size.width > 0) {
            CCNode* panel = CCNode::create();
            panel->setAnchorPoint(CCPointZero);
            panel->setPosition(panelBox.origin);
            panel->setContentSize(panelBox.size);
            popup->addChild(panel, 0, PopLayer::kPanelTag);
        }
        root->addChild(popup);
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 400, 300);
        rules.figures = true;
        const std::vector<std::string> faults =
            legibility::readingFaults(root, legibility::Pictures(), rules);
        root->removeChild(popup, true);
        return faults;
    }
};

TEST_F(LiveLegibility, AFigureIsToldByAPictureWhoseMiddleThePanelLeaves) {
    // A count on a 32-point badge whose middle is (100, 100), and an amount after a 28-point
    // icon whose middle is (300, 100): the figures' boxes reach some 8 points above and below
    // their middles.
    CCNode* root = CCNode::create();
    root->addChild(square(32, CCPoint(100, 100)));
    root->addChild(figure("4", CCPoint(100, 100)));
    root->addChild(square(28, CCPoint(300, 100)));
    root->addChild(figure("1 200", CCPoint(340, 100)));
    const std::string bareAmount = "\"1 200\" (label 4) stands bare: nothing tells what it counts";
    struct Case {
        const char* panel;
        CCRect box;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"none", CCRect(), {}},
        {"over the badge's and the icon's tops", CCRect(0, 112, 400, 100), {}},
        {"over the badge's side", CCRect(0, 0, 87, 300), {}},
        {"over the icon's middle", CCRect(250, 0, 51, 300), {bareAmount}},
        {"over the whole icon", CCRect(250, 0, 66, 300), {bareAmount}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultsUnder(root, c.box), c.faults) << "a panel " << c.panel;
}

}  // namespace
