// The legibility check's rules on small scenes: the figure rule under a popup (a figure the
// popup's panel leaves is told by the badge under it or the icon beside it while the panel leaves
// that picture's middle seen, and stands bare once the panel covers the picture's middle), an icon
// drawn under a part of a figure, a figure on a fill bar, a menu on the panel it opens on, the
// mirror rule (words drawn mirrored read backwards unless something turns them back), the rows of
// a list read on what the list shows of them, a popup's close over its buttons, what a panel
// holds past its edge, a popup's glow over the screen beside it, a line that begins with a
// closing mark, a price not paid drawn red, and the colour rule on labels drawn over plates of
// one colour, on what is typed into a text box and on the words a picture carries.
#include "tests/app/LiveLegibility.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/CCLayer.h"
#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCTextFieldTTF.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/PopLayer.h"
#include "game/ui/TouchesSwallower.h"
#include "tests/app/PointFrame.h"
#include "tests/app/TextContrast.h"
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
    // (none when empty) and that dims what lies under it as much as asked.
    static std::vector<std::string> faultsUnder(CCNode* root, const CCRect& panelBox,
                                                uint8_t dim = 0) {
        auto* popup = new PopLayer(false);
        popup->init();
        popup->autorelease();
        popup->setContentSize(CCSize(400, 300));
        popup->setOpacity(dim);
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

    // The reading of the root finds no fault when none is named, else exactly one, which holds
    // the words named.
    static void expectTheOneFault(CCNode* root, const legibility::Rules& rules, const char* fault,
                                  const char* what,
                                  const legibility::Pictures& pictures = legibility::Pictures()) {
        const std::vector<std::string> faults = legibility::readingFaults(root, pictures, rules);
        if (!fault) {
            EXPECT_EQ(faults, std::vector<std::string>()) << what;
            return;
        }
        ASSERT_EQ(faults.size(), 1u) << what << ": " << ::testing::PrintToString(faults);
        EXPECT_NE(faults[0].find(fault), std::string::npos) << what << ": " << faults[0];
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
        uint8_t dim = 0;
    };
    const Case cases[] = {
        {"none", CCRect(), {}},
        {"over the badge's and the icon's tops", CCRect(0, 112, 400, 100), {}},
        {"over the badge's side", CCRect(0, 0, 87, 300), {}},
        {"over the icon's middle", CCRect(250, 0, 51, 300), {bareAmount}},
        {"over the whole icon", CCRect(250, 0, 66, 300), {bareAmount}},
        // Under the popup's dim the screen is behind the popup: what it counts is not asked.
        {"over the whole icon, the rest dimmed", CCRect(250, 0, 66, 300), {}, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultsUnder(root, c.box, c.dim), c.faults) << "a panel " << c.panel;
}

// An icon before a figure stands beside it: drawn under the figure's first letters it hides
// them, and under its middle it is the figure's badge, which the figure must not run out of; a
// plate of the figure's own drawn over the icon's edge hides the icon there. A 24-point coin
// stands at x = 100 on a panel; the 12-point figure's middle at x, on its 60-point plate if
// asked.
TEST_F(LiveLegibility, AnIconUnderPartOfAFigureHidesItsLetters) {
    struct Case {
        const char* what;
        float x;
        bool plate;
        const char* fault;
    };
    const Case cases[] = {
        {"a figure beside the coin", 140, false, nullptr},
        {"a figure starting on the coin", 120, false, "is drawn over part of picture 2"},
        {"a figure on the coin as on a badge", 100, false, "runs outside picture 2"},
        {"a figure on its plate over the coin's edge", 120, true, nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->addChild(square(200, CCPoint(100, 100)));
        root->addChild(square(24, CCPoint(100, 100)));
        if (c.plate) {
            CCSprite* plate = square(60, CCPoint(c.x, 100));
            plate->setScaleY(10);
            root->addChild(plate);
        }
        root->addChild(figure("140000", CCPoint(c.x, 100)));
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 400, 300);
        expectTheOneFault(root, rules, c.fault, c.what);
    }
}

// What is typed into a field is told by the caption before the field, however far the field's
// entry stands from it; a figure on a plain label there stands bare.
TEST_F(LiveLegibility, AFigureTypedIntoAFieldIsToldByTheFieldsCaption) {
    CCNode* root = CCNode::create();
    CCLabelTTF* caption = CCLabelTTF::create("Mobile", "DejaVu Sans", 12);
    caption->setPosition(CCPoint(40, 100));
    root->addChild(caption);
    CCSprite* field = square(240, CCPoint(200, 100));
    field->setScaleY(10);
    root->addChild(field);
    auto* entry = new CCTextFieldTTF();
    ASSERT_TRUE(entry->initWithString("", "DejaVu Sans", 12));
    entry->autorelease();
    entry->setString("12");
    entry->setPosition(CCPoint(300, 100));
    root->addChild(entry);
    EXPECT_EQ(faultsUnder(root, CCRect()), std::vector<std::string>());
    root->removeChild(entry, true);
    root->addChild(figure("12", CCPoint(300, 100)));
    EXPECT_EQ(
        faultsUnder(root, CCRect()),
        std::vector<std::string>{"\"12\" (label 3) stands bare: nothing tells what it counts"});
}

// The rows a list shows are read as a screen's texts are: a picture drawn over one covers it, one
// wider than its plate runs outside it, and the part a list shows past the edge of the panel it
// lies on is cut by that edge. A 200-point panel holds the list, which shows from 20 to 20 + its
// width; a row's name stands at x on a 60-point plate.
TEST_F(LiveLegibility, AListsRowsAreCutByThePanelAndCoveredByPicturesOverThem) {
    struct Case {
        const char* what;
        float viewWidth;
        float x;
        const char* name;
        bool marked;  // a 10-point mark drawn over the name's first letter
        const char* fault;
    };
    const Case cases[] = {
        {"a row within the panel", 160, 60, "Bag", false, nullptr},
        {"a mark over the name", 160, 60, "Bag", true, "is covered by picture 2/1/3"},
        {"a name wider than its plate", 160, 60, "Ranger Souls", false,
         "runs outside picture 2/1/1"},
        {"a row past the panel's edge", 260, 210, "Bag", false, "is cut by the edge of picture 1"},
        {"a row the list shows past the panel, scrolled out of it", 160, 210, "Bag", false,
         nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->addChild(square(200, CCPoint(100, 100)));
        CCScrollView* list = CCScrollView::create(CCSize(c.viewWidth, 60), nullptr);
        list->setPosition(CCPoint(20, 70));
        root->addChild(list);
        CCNode* rows = list->getContainer();
        CCSprite* plate = square(60, CCPoint(c.x, 30));
        plate->setScaleY(12);
        rows->addChild(plate);
        rows->addChild(figure(c.name, CCPoint(c.x, 30)));
        if (c.marked) rows->addChild(square(10, CCPoint(c.x - 8, 30)));
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 400, 300);
        rules.rowsScroll = true;
        expectTheOneFault(root, rules, c.fault, c.what);
    }
}

// A figure read on a fill bar lies on the bar whole: one whose middle the bar's fill holds and
// that runs past the fill's end is read half on the bar, half on what the bar leaves; and letters
// of the bar's own colour do not show on it. A 200-point yellow bar at (50, 90), filled to the
// share asked, under a 12-point figure whose middle stands at (150, y).
TEST_F(LiveLegibility, AFigureOnABarLiesOnItWholeInAColourOfItsOwn) {
    const ccColor3B yellow = {255, 209, 102};
    const std::vector<uint32_t> texels(4, 0xff66d1ffu);
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(
        texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2)));
    texture->autorelease();
    legibility::Pictures pictures;
    pictures.colours[texture] = {yellow.r, yellow.g, yellow.b, 255};
    struct Case {
        const char* what;
        float percent, y;
        ccColor3B colour;
        const char* fault;
    };
    const Case cases[] = {
        {"a white figure within the fill", 100, 100, {255, 255, 255}, nullptr},
        {"a white figure past the fill's end",
         60,
         100,
         {255, 255, 255},
         "runs past the end of bar"},
        {"a white figure short of the fill", 40, 100, {255, 255, 255}, nullptr},
        {"a yellow figure above the bar", 100, 125, yellow, nullptr},
        {"a yellow figure on the yellow fill", 100, 100, yellow, "has the colour of bar"},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->addChild(square(300, CCPoint(150, 150)));
        auto* sprite = new CCSprite();
        ASSERT_TRUE(sprite->initWithTexture(texture));
        sprite->autorelease();
        CCProgressTimer* bar = CCProgressTimer::create(sprite);
        bar->setType(kCCProgressTimerTypeBar);
        bar->setMidpoint(CCPoint(0, 0));
        bar->setBarChangeRate(CCPoint(1, 0));
        bar->setAnchorPoint(CCPointZero);
        bar->setScaleX(100);
        bar->setScaleY(10);
        bar->setPosition(CCPoint(50, 90));
        bar->setPercentage(c.percent);
        root->addChild(bar);
        CCLabelTTF* label = figure("1800+1800", CCPoint(150, c.y));
        label->setColor(c.colour);
        root->addChild(label);
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 400, 300);
        expectTheOneFault(root, rules, c.fault, c.what, pictures);
    }
}

// A menu that opens beside the finger, shown without a dim, stands on the panel it opens on: a
// 200 x 200 panel at (100, 50) under a 60 x 80 menu whose middle stands at (x, y).
TEST_F(LiveLegibility, AMenuWithoutADimStandsOnThePanelItOpensOn) {
    const auto popupWithPanel = [](const CCRect& box, uint8_t dim) {
        auto* popup = new PopLayer(false);
        popup->init();
        popup->autorelease();
        popup->setContentSize(CCSize(400, 300));
        popup->setOpacity(dim);
        CCNode* panel = CCNode::create();
        panel->setAnchorPoint(CCPointZero);
        panel->setPosition(box.origin);
        panel->setContentSize(box.size);
        popup->addChild(panel, 0, PopLayer::kPanelTag);
        return popup;
    };
    struct Case {
        const char* what;
        CCPoint at;
        uint8_t dim;
        const char* fault;
    };
    const Case cases[] = {
        {"a menu on the panel", {200, 150}, 0, nullptr},
        {"a menu past the panel's foot", {200, 70}, 0, "stands past the panel of popup 1"},
        {"a box with a dim past the panel's foot", {200, 70}, 120, nullptr},
        {"a menu clear of the panel", {350, 150}, 0, nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->addChild(popupWithPanel(CCRect(100, 50, 200, 200), 0));
        root->addChild(popupWithPanel(CCRect(c.at.x - 30, c.at.y - 40, 60, 80), c.dim));
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 400, 300);
        expectTheOneFault(root, rules, c.fault, c.what);
    }
}

// A glow comes and goes in a picture painted see-through; a solid picture faded in and out lies
// as a blot over what is under it. A 60-point square drawn at the opacity asked, its picture
// painted solid or see-through.
TEST_F(LiveLegibility, ASolidPictureShownFadedIsABlotAndASeeThroughOneAGlow) {
    struct Case {
        const char* what;
        uint8_t opacity;
        bool seeThrough;
        const char* fault;
    };
    const Case cases[] = {
        {"a solid picture drawn whole", 255, false, nullptr},
        {"a solid picture faded", 90, false, "is a solid picture shown faded"},
        {"a solid picture faded out", 0, false, nullptr},
        {"a see-through glow faded", 90, true, nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        CCSprite* picture = square(60, CCPoint(200, 150));
        picture->setOpacity(c.opacity);
        root->addChild(picture);
        legibility::Pictures pictures;
        if (c.seeThrough) pictures.seeThrough.insert(picture->getTexture());
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 400, 300);
        expectTheOneFault(root, rules, c.fault, c.what, pictures);
    }
}

// A texture of one opaque colour.
CCTexture2D* plainTexture(uint32_t abgr) {
    const std::vector<uint32_t> texels(4, abgr);
    auto* texture = new CCTexture2D();
    EXPECT_TRUE(
        texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2)));
    texture->autorelease();
    return texture;
}

// A button of the size whose picture is the texture, its middle at the point.
CCControlButton* buttonOf(CCTexture2D* texture, const CCSize& size, const CCPoint& at) {
    CCScale9Sprite* picture =
        CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame::create(texture, CCRect(0, 0, 2, 2)));
    CCControlButton* button = CCControlButton::create(picture);
    button->setPreferredSize(size);
    button->setPosition(at);
    return button;
}

// A plate of one opaque colour, of the size.
CCLayerColor* plateOfSize(const ccColor4B& colour, const CCSize& size) {
    CCLayerColor* plate = CCLayerColor::createWithColor(colour);
    plate->setContentSize(size);
    return plate;
}

// A popup without a dim whose panel is a plain plate of the box.
PopLayer* popupOn(const CCRect& panelBox) {
    auto* popup = new PopLayer(false);
    popup->init();
    popup->autorelease();
    popup->setContentSize(CCSize(400, 300));
    popup->setOpacity(0);
    CCLayerColor* panel = plateOfSize(ccc4(20, 60, 50, 255), panelBox.size);
    panel->setPosition(panelBox.origin);
    popup->addChild(panel, 0, PopLayer::kPanelTag);
    return popup;
}

legibility::Rules rulesOfTheArea() {
    legibility::Rules rules;
    rules.visible = CCRect(0, 0, 400, 300);
    return rules;
}

// A popup's close button lies clear of its other buttons: over one it takes the taps meant for
// it. A 40-point "X" at (x, 200) beside a 120 x 40 OK whose middle is (200, 200).
TEST_F(LiveLegibility, APopupsCloseLiesClearOfItsOwnButtons) {
    struct Case {
        const char* what;
        float x;
        bool okInThePopup;
        const char* fault;
    };
    const Case cases[] = {
        {"the close clear of the OK", 300, true, nullptr},
        {"the close over the OK's end", 270, true, "the close of its popup, lies over button"},
        {"the close over a button of the screen under the popup", 270, false, nullptr},
    };
    for (const Case& c : cases) {
        CCTexture2D* closeTexture = plainTexture(0xff2622b9);
        legibility::Pictures pictures;
        pictures.marks[closeTexture] = "X";
        CCNode* root = CCNode::create();
        CCNode* popup = CCNode::create();
        popup->addChild(buttonOf(closeTexture, CCSize(40, 40), CCPoint(c.x, 200)));
        CCControlButton* ok = buttonOf(plainTexture(0xff8f9d2a), CCSize(120, 40), {200, 200});
        (c.okInThePopup ? popup : root)->addChild(ok);
        auto* layer = new PopLayer(false);
        layer->init();
        layer->autorelease();
        layer->setOpacity(0);
        layer->addChild(popup);
        root->addChild(layer);
        expectTheOneFault(root, rulesOfTheArea(), c.fault, c.what, pictures);
    }
}

// What a popup's panel holds lies on it: a node or a text field that reaches past its edge lies
// over what the panel leaves seen beside it. A 200-point panel at (100, 50) holds a 60 x 30
// plate whose middle stands at x on the panel.
TEST_F(LiveLegibility, WhatAPanelHoldsStaysWithinItsEdge) {
    struct Case {
        const char* what;
        float x;
        const char* fault;
    };
    const Case cases[] = {
        {"a plate on the panel", 140, nullptr},
        {"a plate across its left edge", 20, "reaches past the edge of the panel of popup 1"},
        {"a plate across its right edge", 190, "reaches past the edge of the panel of popup 1"},
        {"a plate wholly beside it", -60, nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        PopLayer* popup = popupOn(CCRect(100, 50, 200, 200));
        CCLayerColor* plate = plateOfSize(ccc4(240, 240, 240, 255), CCSize(60, 30));
        plate->setPosition(CCPoint(c.x - 30, 85));
        popup->getChildByTag(PopLayer::kPanelTag)->addChild(plate);
        root->addChild(popup);
        expectTheOneFault(root, rulesOfTheArea(), c.fault, c.what);
    }
}

// A glow of a popup lies on the popup: one it leaves over what the screen under it shows beside
// it (the HUD's diamond counter) veils that. A 100-point glow at (x, 250) over a counter "120" at
// (330, 250) of the screen, the popup's panel at (50, 20) 200 x 200.
TEST_F(LiveLegibility, APopupsGlowLiesClearOfTheScreenBesideIt) {
    struct Case {
        const char* what;
        float x;
        bool seeThrough;
        const char* fault;
    };
    const Case cases[] = {
        {"a glow on the popup's panel", 150, true, nullptr},
        {"a glow over the counter beside the popup", 300, true, "lies over \"120\""},
        {"a glow faded out over the counter", 300, false, nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->addChild(figure("120", CCPoint(330, 250)));
        PopLayer* popup = popupOn(CCRect(50, 20, 200, 200));
        CCSprite* glow = square(100, CCPoint(c.x, 250));
        popup->addChild(glow);
        root->addChild(popup);
        legibility::Pictures pictures;
        if (c.seeThrough)
            pictures.seeThrough.insert(glow->getTexture());
        else
            glow->setOpacity(0);
        expectTheOneFault(root, rulesOfTheArea(), c.fault, c.what, pictures);
    }
}

// A line of a label never begins with a closing mark: the breaker keeps it with the text it
// closes, and a line the text itself begins with one is told. Four ideographs of 20 points fit
// the label's 85-point box.
TEST_F(LiveLegibility, ALabelsLineNeverBeginsWithAClosingMark) {
    struct Case {
        const char* text;
        float width;
        const char* fault;
    };
    const Case cases[] = {
        {"中文中文。", 85, nullptr},
        {"中文中文\n。中文", 85, "begins a line with a closing mark"},
        {"中文中文。", 0, nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        // Left and top aligned in its box.
        CCLabelTTF* label = CCLabelTTF::create(c.text, "STHeiti", 20, CCSize(c.width, 0), 0, 0);
        label->setPosition(CCPoint(200, 150));
        root->addChild(label);
        expectTheOneFault(root, rulesOfTheArea(), c.fault, c.text);
    }
}

// A price the player cannot pay is drawn red. A price is a figure after a currency's icon by
// the button that takes it; a figure far from any button is a reward. The player holds 100 of
// the coin: a figure of the amount stands after its 24-point icon at (178, y), a 120 x 40 buy
// button's middle at (200, 200).
TEST_F(LiveLegibility, APriceThePlayerCannotPayIsRed) {
    struct Case {
        const char* what;
        const char* amount;
        float y;
        ccColor3B colour;
        const char* fault;
    };
    const ccColor3B white = {255, 255, 255}, red = {255, 0, 0};
    const Case cases[] = {
        {"a price paid", "80", 160, white, nullptr},
        {"a price not paid, white", "380", 160, white, "is a price the player cannot pay"},
        {"a price not paid, red", "380", 160, red, nullptr},
        {"a reward away from the button", "380", 60, white, nullptr},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->addChild(buttonOf(plainTexture(0xff8f9d2a), CCSize(120, 40), {200, 200}));
        CCSprite* coin = square(24, CCPoint(178, c.y));
        root->addChild(coin);
        CCLabelTTF* price = figure(c.amount, CCPoint(190, c.y));
        price->setAnchorPoint(CCPoint(0, 0.5f));
        price->setColor(c.colour);
        root->addChild(price);
        legibility::Rules rules = rulesOfTheArea();
        rules.canPay = [coin](CCNode* picture, long long amount) -> std::optional<bool> {
            if (picture != coin) return std::nullopt;
            return amount <= 100;
        };
        expectTheOneFault(root, rules, c.fault, c.what);
    }
}

// The mirror rule on a picture with words and a label, each under a parent that turns left and
// right or not.
class LiveLegibilityMirror : public ViewTest {
protected:
    void TearDown() override {
        ViewTest::TearDown();
        CCTextureCache::purgeSharedTextureCache();
    }

    // A plain 40 x 20 picture that, to the rule, carries the word "Mage".
    CCTexture2D* wordedTexture() {
        const std::vector<uint32_t> texels(40 * 20, 0xff336699);
        auto* made = new CCTexture2D();
        EXPECT_TRUE(made->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 40, 20,
                                       CCSize(40, 20)));
        made->autorelease();
        return made;
    }

    static CCSprite* spriteOf(CCTexture2D* texture) {
        auto* sprite = new CCSprite();
        EXPECT_TRUE(sprite->initWithTexture(texture));
        sprite->autorelease();
        return sprite;
    }

    std::vector<std::string> faultsOf(CCNode* root) {
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 1000, 1000);
        return legibility::readingFaults(root, pictures, rules);
    }

    // A parent at the middle of the area, mirrored or not, holding the node.
    static CCNode* holder(CCNode* node, bool mirrored) {
        CCNode* parent = CCNode::create();
        parent->setPosition(CCPoint(500, 500));
        parent->setScaleX(mirrored ? -1.0f : 1.0f);
        parent->addChild(node);
        return parent;
    }

    static bool readsBackwards(const std::vector<std::string>& faults) {
        for (const std::string& fault : faults)
            if (fault.find("is drawn mirrored: its words read backwards") != std::string::npos)
                return true;
        return false;
    }

    legibility::Pictures pictures;
};

TEST_F(LiveLegibilityMirror, APictureWithWordsReadsBackwardsOnlyWhereNothingTurnsItBack) {
    struct Case {
        const char* what;
        bool parentMirrored;
        bool spriteFlipped;
        bool paintedMirrored;
        bool backwards;
    };
    const Case cases[] = {
        {"plain", false, false, false, false},
        {"under a mirrored parent", true, false, false, true},
        {"under a mirrored parent, flipped back", true, true, false, false},
        {"flipped on a plain parent", false, true, false, true},
        {"painted mirrored, under a mirrored parent", true, false, true, false},
        {"painted mirrored, on a plain parent", false, false, true, true},
    };
    for (const Case& c : cases) {
        CCTexture2D* texture = wordedTexture();
        pictures = {};
        pictures.words[texture] = {"Mage", CCSize(30, 12)};
        if (c.paintedMirrored) pictures.mirrored.insert(texture);
        CCSprite* sprite = spriteOf(texture);
        sprite->setFlipX(c.spriteFlipped);
        EXPECT_EQ(readsBackwards(faultsOf(holder(sprite, c.parentMirrored))), c.backwards)
            << c.what;
    }
}

// A picture with words shrunk whole keeps them readable down to the smallest letters; shrunk
// unevenly, or below that size, or with letters of no known size, it squeezes them.
TEST_F(LiveLegibilityMirror, APictureShrunkSqueezesItsWordsOnlyUnevenOrBelowReadable) {
    struct Case {
        const char* what;
        float points;
        float scaleX;
        float scaleY;
        bool squeezed;
    };
    const Case cases[] = {
        {"at its size", 20, 1, 1, false},
        {"shrunk whole, letters of 13", 20, 0.65f, 0.65f, false},
        {"shrunk whole, letters of 10", 20, 0.5f, 0.5f, true},
        {"shrunk across only", 20, 0.6f, 1, true},
        {"shrunk unevenly", 36, 0.6f, 0.8f, true},
        {"letters of no known size", 0, 0.9f, 0.9f, true},
    };
    for (const Case& c : cases) {
        CCTexture2D* texture = wordedTexture();
        pictures = {};
        pictures.words[texture] = {"Mage", CCSize(30, 12), c.points};
        CCSprite* sprite = spriteOf(texture);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        bool squeezed = false;
        for (const std::string& fault : faultsOf(holder(sprite, false)))
            squeezed |= fault.find("its words are squeezed") != std::string::npos;
        EXPECT_EQ(squeezed, c.squeezed) << c.what;
    }
}

TEST_F(LiveLegibilityMirror, APictureWithoutWordsMayBeMirrored) {
    CCSprite* sprite = spriteOf(wordedTexture());
    EXPECT_FALSE(readsBackwards(faultsOf(holder(sprite, true))));
}

TEST_F(LiveLegibilityMirror, ALabelReadsBackwardsUnderAMirrorUnlessFlippedBack) {
    for (const bool flipped : {false, true}) {
        CCLabelTTF* label = CCLabelTTF::create("Mage", "Arial", 16);
        label->setFlipX(flipped);
        EXPECT_EQ(readsBackwards(faultsOf(holder(label, true))), !flipped)
            << (flipped ? "flipped back" : "not flipped");
    }
    EXPECT_FALSE(readsBackwards(faultsOf(holder(CCLabelTTF::create("Mage", "Arial", 16), false))));
}

TEST(TextContrast, RatiosAreWcags) {
    struct Case {
        Rgba a, b;
        double ratio;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {0, 0, 0, 255}, 21},
        {{0, 0, 0, 255}, {255, 255, 255, 255}, 21},
        {{120, 40, 200, 255}, {120, 40, 200, 0}, 1},  // alpha is not seen
        {{255, 0, 0, 255}, {255, 255, 255, 255}, 4.0},
        {{255, 255, 255, 255}, {0x77, 0x77, 0x77, 255}, 4.48},
    };
    for (const Case& c : cases) EXPECT_NEAR(legibility::contrastRatio(c.a, c.b), c.ratio, 0.01);
}

// A label drawn over a plate of one colour, read by the colour rule at one pixel a point.
class LiveLegibilityContrast : public ViewTest {
protected:
    void TearDown() override {
        ViewTest::TearDown();
        CCTextureCache::purgeSharedTextureCache();
    }

    // A plate of the colour over the whole surface.
    static CCSprite* plateOf(uint32_t plateRgb) {
        const uint32_t abgr =
            0xff000000u | (plateRgb & 0xff) << 16 | (plateRgb & 0xff00) | (plateRgb >> 16 & 0xff);
        const std::vector<uint32_t> texels(4, abgr);
        auto* texture = new CCTexture2D();
        EXPECT_TRUE(texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 2, 2,
                                          CCSize(2, 2)));
        texture->autorelease();
        auto* plate = new CCSprite();
        EXPECT_TRUE(plate->initWithTexture(texture));
        plate->autorelease();
        plate->setScaleX(kWidth / 2.0f);
        plate->setScaleY(kHeight / 2.0f);
        plate->setPosition(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
        return plate;
    }

    // A plate over the whole surface, and a label of the colour in the middle of it.
    static CCNode* labelOnPlate(uint32_t plateRgb, const ccColor3B& text, bool outlined) {
        CCSprite* plate = plateOf(plateRgb);
        CCLabelTTF* label = CCLabelTTF::create("300", "DejaVu Sans", 16);
        label->setColor(text);
        if (outlined) label->enableStroke(ccColor3B{0, 0, 0}, 2);
        label->setPosition(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
        CCNode* root = CCNode::create();
        root->addChild(plate);
        root->addChild(label);
        return root;
    }

    static std::vector<std::string> faultsOf(
        CCNode* root, const legibility::Pictures& pictures = legibility::Pictures()) {
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, kWidth, kHeight);
        const legibility::Reading reading = legibility::read(root, pictures, rules);
        const PointFrame frame(rules.visible);
        EXPECT_TRUE(frame.ok());
        legibility::Drawings drawings;
        return legibility::contrastFaults(
            reading.labels, rules.visible,
            [&frame, root](RgbaImage& image, const CCRect& part) { frame.draw(root, image, part); },
            drawings);
    }
};

TEST_F(LiveLegibilityContrast, ALabelMustStandOutFromItsPlateByThreeToOne) {
    const ccColor3B white{255, 255, 255};
    const std::string same =
        "\"300\" (label 2) changes no pixel: it has the colour of what "
        "lies under it";
    const auto under = [](const char* ratio) {
        return "\"300\" (label 2) stands out from what lies under it at " + std::string(ratio) +
               ", under 3.0:1";
    };
    struct Case {
        const char* what;
        uint32_t plate;
        ccColor3B text;
        bool outlined;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"white on white", 0xffffff, white, false, {same}},
        {"white on the menu button's off-white", 0xf1faee, white, false, {under("1.1:1")}},
        {"white on a dark plate", 0x203040, white, false, {}},
        {"red on white (4:1)", 0xffffff, {255, 0, 0}, false, {}},
        {"orange on white (2:1)", 0xffffff, {255, 160, 0}, false, {under("1.9:1")}},
        {"light grey on white (1.7:1)", 0xffffff, {200, 200, 200}, false, {under("1.6:1")}},
        {"grey on black", 0x000000, {90, 90, 90}, false, {under("2.7:1")}},
        {"white outlined in black on white", 0xffffff, white, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultsOf(labelOnPlate(c.plate, c.text, c.outlined)), c.faults) << c.what;
}

// What is typed into a text box, and the stars a password box shows for it, are read against
// the field under them like any label; an empty box shows its placeholder, which is not read.
TEST_F(LiveLegibilityContrast, ATypedEntryAndItsMaskAreReadAgainstTheirField) {
    const ccColor3B white{255, 255, 255};
    struct Case {
        const char* what;
        uint32_t field;
        const char* typed;
        bool masked;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"white typed on the light field",
         0xf2fbef,
         "rider",
         false,
         {"\"rider\" (label 2) stands out from what lies under it at 1.1:1, under 3.0:1"}},
        {"a white mask on the light field",
         0xf2fbef,
         "secret",
         true,
         {"\"******\" (label 2) stands out from what lies under it at 1.0:1, under 3.0:1"}},
        {"white typed on a dark field", 0x1b4332, "rider", false, {}},
        {"a white mask on a dark field", 0x1b4332, "secret", true, {}},
        {"nothing typed", 0xf2fbef, "", false, {}},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->addChild(plateOf(c.field));
        CursorTextBox* box = createCursorTextBox("", "name", "DejaVu Sans", 16, 0, c.masked);
        box->setColor(white);
        box->setText(c.typed);
        box->setPosition(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
        root->addChild(box);
        EXPECT_EQ(faultsOf(root), c.faults) << c.what;
    }
}

// The words a picture carries are read as a label's letters are, against the picture's fill as
// drawn; those of a button that takes no taps are not asked to stand out. A 60 x 30 picture of
// the fill, a sprite or a button's, whose 30 x 10 words' box holds a 24 x 6 band of their colour
// in its middle.
TEST_F(LiveLegibilityContrast, APicturesWordsMustStandOutFromItsFill) {
    enum Holder { kSprite, kButton, kButtonOff };
    struct Case {
        const char* what;
        uint32_t fill, words;  // as 0xAABBGGRR
        Holder holder;
        const char* fault;
    };
    const Case cases[] = {
        {"white words on a dark fill", 0xff403020, 0xffffffff, kSprite, nullptr},
        {"light blue words on blue", 0xffa06030, 0xffc08050, kSprite,
         "stand out from its fill at 1.6:1"},
        {"words of the fill's colour", 0xffa06030, 0xffa06030, kSprite,
         "have the colour of its fill"},
        {"light blue words on a blue button", 0xffa06030, 0xffc08050, kButton,
         "stand out from its fill at 1.6:1"},
        {"light blue words on a button that takes no taps", 0xffa06030, 0xffc08050, kButtonOff,
         nullptr},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> texels(60 * 30, c.fill);
        for (int y = 12; y < 18; ++y)
            for (int x = 18; x < 42; ++x) texels[static_cast<size_t>(y) * 60 + x] = c.words;
        auto* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 60, 30,
                                          CCSize(60, 30)));
        texture->autorelease();
        const CCPoint middle(kWidth / 2.0f, kHeight / 2.0f);
        CCNode* picture = nullptr;
        if (c.holder == kSprite) {
            auto* sprite = new CCSprite();
            ASSERT_TRUE(sprite->initWithTexture(texture));
            sprite->autorelease();
            sprite->setPosition(middle);
            picture = sprite;
        } else {
            CCControlButton* button = CCControlButton::create(CCScale9Sprite::createWithSpriteFrame(
                CCSpriteFrame::create(texture, CCRect(0, 0, 60, 30))));
            button->setPreferredSize(CCSize(60, 30));
            button->setPosition(middle);
            button->setEnabled(c.holder == kButton);
            picture = button;
        }
        CCNode* root = CCNode::create();
        root->addChild(plateOf(0x000000));
        root->addChild(picture);
        legibility::Pictures pictures;
        pictures.words[texture] = {"Mage", CCSize(30, 10), 20};
        const std::vector<std::string> faults = faultsOf(root, pictures);
        if (!c.fault) {
            EXPECT_EQ(faults, std::vector<std::string>()) << c.what;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.what << ": " << ::testing::PrintToString(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
    }
}

TEST_F(LiveLegibilityContrast, ATextDrawnOverIsToldOnceAndHiddenLabelsAreLeftAsTheyWere) {
    CCNode* root = labelOnPlate(0x203040, ccColor3B{255, 255, 255}, false);
    auto* label = static_cast<CCNode*>(root->getChildren()->objectAtIndex(1));
    // The same dark plate again, drawn over the label.
    auto* plate = static_cast<CCSprite*>(root->getChildren()->objectAtIndex(0));
    auto* over = new CCSprite();
    ASSERT_TRUE(over->initWithTexture(plate->getTexture()));
    over->autorelease();
    over->setScale(20);
    over->setPosition(label->getPosition());
    root->addChild(over);
    legibility::Rules rules;
    rules.visible = CCRect(0, 0, kWidth, kHeight);
    const legibility::Reading reading = legibility::read(root, legibility::Pictures(), rules);
    ASSERT_EQ(reading.faults.size(), 1u);
    EXPECT_NE(reading.faults[0].find("is covered by"), std::string::npos) << reading.faults[0];
    EXPECT_TRUE(reading.labels.empty());

    root->removeChild(over, true);
    EXPECT_EQ(faultsOf(root), std::vector<std::string>());
    EXPECT_TRUE(label->isVisible());
}

TEST_F(LiveLegibilityContrast, ALabelUnderAControlThatDimsAndBlocksItIsOutOfReach) {
    // Grey on black, 2.7:1: read where the dim lies under it, left unread where it lies over it.
    const std::string fault =
        "\"300\" (label 2) stands out from what lies under it at 2.7:1, under 3.0:1";
    for (const bool over : {false, true}) {
        CCNode* root = labelOnPlate(0x000000, ccColor3B{90, 90, 90}, false);
        TouchesSwallower* veil = TouchesSwallower::create();
        ASSERT_NE(veil, nullptr);
        veil->setContentSize(CCSize(kWidth, kHeight));
        veil->onNodeLoaded(veil, nullptr);
        root->addChild(veil, over ? 1 : -1);
        EXPECT_EQ(faultsOf(root),
                  over ? std::vector<std::string>() : std::vector<std::string>{fault})
            << (over ? "the dim over the label" : "the dim under the label");
    }
}

}  // namespace
