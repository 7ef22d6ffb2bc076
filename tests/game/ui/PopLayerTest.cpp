#include "game/ui/PopLayer.h"

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/extension/CCControlButton.h"
#include "game/ui/ConfirmLayer.h"
#include "game/ui/ItemNoticeLayer.h"
#include "game/ui/YellowMsgbox.h"
#include "tests/game/ui/TouchProbe.h"
#include "tests/game/ui/UITest.h"

namespace {

// A popup that counts the touches it is offered, claims and sees begin outside its panel.
class ProbedPopup : public PopLayer {
public:
    static ProbedPopup* create(bool popIn = true) {
        auto* popup = new ProbedPopup(popIn);
        popup->init();
        popup->autorelease();
        return popup;
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
        ++offered;
        const bool claims = PopLayer::ccTouchBegan(touch, event);
        claimed += claims;
        return claims;
    }
    void onTouchOutside() override {
        ++outside;
        if (closesOutside) PopLayer::onTouchOutside();
    }

    int offered = 0;
    int claimed = 0;
    int outside = 0;
    bool closesOutside = true;

private:
    explicit ProbedPopup(bool popIn) : PopLayer(popIn) {}
};

// Counts the presses of a button.
class ButtonPresses : public CCObject {
public:
    void onDown(CCObject* sender, CCControlEvent event) { ++count; }
    int count = 0;
};

class Popups : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        village = TouchProbe::create(3, kWidth, kHeight);
        village->ignoreAnchorPointForPosition(true);
        scene->addChild(village);
    }

    // A popup on the scene, shown, with a red panel of the given size (none for 0) centred.
    ProbedPopup* addPopup(float panelWidth, float panelHeight, bool popIn = true) {
        ProbedPopup* popup = ProbedPopup::create(popIn);
        if (panelWidth > 0) {
            CCLayerColor* panel = colourLayer({255, 0, 0, 255}, panelWidth, panelHeight);
            panel->setPosition(CCPoint((kWidth - panelWidth) / 2, (kHeight - panelHeight) / 2));
            popup->addChild(panel, 0, PopLayer::kPanelTag);
        }
        scene->addChild(popup);
        popup->show(PopLayer::kDefaultDim);
        return popup;
    }

    void tap(float x, float y) {
        touches->tap(0, CCPoint(x, y));
        frames->step();
    }

    TouchProbe* village = nullptr;
};

TEST_F(Popups, TheTopPopupAndItsControlTakeTouchesAndAnOutsideTapClosesItSwallowed) {
    ProbedPopup* lower = addPopup(80, 50);
    ProbedPopup* upper = addPopup(40, 30);
    lower->retain();  // both are looked at after they closed
    upper->retain();
    // A button in the upper popup's panel, registered after the popup, over the panel's left
    // half (the panel spans x 28..68, y 17..47 around the centre (48, 32)).
    CCControlButton* control = CCControlButton::create();
    control->setPreferredSize(CCSize(20, 30));
    control->setAnchorPoint(CCPoint(0, 0));
    control->setPosition(CCPoint(0, 0));
    ButtonPresses presses;
    control->addTarget(&presses, cccontrol_selector(ButtonPresses::onDown),
                       CCControlEventTouchDown);
    upper->getChildByTag(PopLayer::kPanelTag)->addChild(control);
    frames->step();

    tap(35, 32);  // on the button: the button alone
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(upper->offered, 0);
    EXPECT_EQ(lower->offered, 0);

    tap(60, 32);  // in the panel beside the button: the upper popup claims it
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(upper->claimed, 1);
    EXPECT_EQ(upper->outside, 0);
    EXPECT_EQ(lower->offered, 0);

    tap(68, 47);  // the panel's corner counts as inside
    EXPECT_EQ(upper->claimed, 2);
    EXPECT_EQ(upper->outside, 0);

    tap(5, 5);  // outside: the upper popup closes, and the touch reaches nobody else
    EXPECT_EQ(upper->claimed, 3);
    EXPECT_EQ(upper->outside, 1);
    EXPECT_EQ(upper->getParent(), nullptr);
    EXPECT_EQ(lower->offered, 0);
    EXPECT_EQ(village->claimed, 0);
    upper->release();

    tap(30, 32);  // the next tap reaches the popup below, inside its panel
    EXPECT_EQ(lower->claimed, 1);
    EXPECT_EQ(lower->outside, 0);
    EXPECT_EQ(village->claimed, 0);
    tap(2, 2);
    EXPECT_EQ(lower->getParent(), nullptr);
    lower->release();
    tap(2, 2);  // no popup left: the village has it
    EXPECT_EQ(village->claimed, 1);
}

TEST_F(Popups, HiddenPopupsAndPopupsUnderHiddenNodesLetTouchesThrough) {
    ProbedPopup* hidden = addPopup(40, 30);
    hidden->setVisible(false);
    frames->step();
    tap(5, 5);
    EXPECT_EQ(hidden->offered, 1);
    EXPECT_EQ(hidden->claimed, 0);
    EXPECT_EQ(hidden->outside, 0);
    EXPECT_EQ(village->claimed, 1);
    hidden->close();

    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    ProbedPopup* nested = ProbedPopup::create();
    holder->addChild(nested);
    nested->show(PopLayer::kDefaultDim);
    holder->setVisible(false);
    frames->step();
    tap(5, 5);
    EXPECT_EQ(nested->claimed, 0);
    EXPECT_EQ(village->claimed, 2);
    holder->setVisible(true);
    tap(5, 5);
    EXPECT_EQ(nested->claimed, 1);
    EXPECT_EQ(village->claimed, 2);
}

TEST_F(Popups, APopupWithoutPanelSwallowsEverythingAndNeverCloses) {
    ProbedPopup* popup = addPopup(0, 0);
    for (const CCPoint& at : {CCPoint(1, 1), CCPoint(48, 32), CCPoint(95, 63)}) {
        touches->tap(0, at);
        frames->step();
    }
    EXPECT_EQ(popup->claimed, 3);
    EXPECT_EQ(popup->outside, 0);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(village->claimed, 0);
}

TEST_F(Popups, AnEmptyOutsideHandlerKeepsThePopupOpenAndStillSwallows) {
    ProbedPopup* popup = addPopup(40, 30);
    popup->closesOutside = false;
    tap(5, 5);
    EXPECT_EQ(popup->outside, 1);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(village->claimed, 0);
}

TEST_F(Popups, PopupsWithoutBehaviourStayOpenOnOutsideTaps) {
    PopLayer* (*const factories[])() = {[]() -> PopLayer* { return ConfirmLayer::create(); },
                                        []() -> PopLayer* { return ItemNoticeLayer::create(); },
                                        []() -> PopLayer* { return YellowMsgbox::create(); }};
    for (auto* factory : factories) {
        PopLayer* popup = factory();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->popsIn());
        popup->addChild(colourLayer({255, 0, 0, 255}, 20, 20), 0, PopLayer::kPanelTag);
        scene->addChild(popup);
        popup->show(PopLayer::kDefaultDim);
        tap(2, 2);
        EXPECT_EQ(popup->getParent(), scene);
        EXPECT_EQ(village->claimed, 0);
        popup->close();
    }
}

TEST_F(Popups, ShowBouncesTheScaleAndDimsByItsOpacity) {
    CCLayerColor* white = colourLayer({255, 255, 255, 255}, kWidth, kHeight);
    white->ignoreAnchorPointForPosition(true);
    scene->addChild(white);
    ProbedPopup* popup = addPopup(40, 20);
    EXPECT_EQ(popup->getOpacity(), PopLayer::kDefaultDim);
    EXPECT_TRUE(popup->isVisible());

    // The panel is 40 points wide at scale 1 around the centre: its red pixels across the
    // middle row measure the scale. Up to 1.08 in 60 ms, back to 1.0 in another 60 ms.
    struct Sample {
        float scale;
        int redWidth;
    };
    const Sample samples[] = {{1.0f, 40}, {1.04f, 42}, {1.08f, 44}, {1.04f, 42}, {1.0f, 40}};
    frames->step();  // the bounce's first frame, at its start
    for (const Sample& s : samples) {
        EXPECT_NEAR(popup->getScale(), s.scale, 1e-4);
        EXPECT_EQ(countInRow(32, kRed), s.redWidth) << s.scale;
        frames->stepBy(0.03f);
    }
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popup->getSavedScale(), 1.0f);

    // The dim: white beneath black at opacity 90 of 255.
    EXPECT_NEAR(pixel(2, 2).g, 165, 1);
    popup->show(0);  // no dim, still swallowing
    frames->step();
    EXPECT_EQ(pixel(2, 2).g, 255);
    tap(48, 32);
    EXPECT_EQ(village->claimed, 0);
    popup->show(240);
    frames->step();
    EXPECT_NEAR(pixel(2, 2).g, 15, 1);
}

TEST_F(Popups, WithPopInOffShowChangesNeitherScaleNorSavedScale) {
    ProbedPopup* popup = ProbedPopup::create(false);
    popup->setScale(0.5f);
    scene->addChild(popup);
    popup->show(PopLayer::kDefaultDim);
    frames->step(5);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(popup->getSavedScale(), 1.0f);
    EXPECT_EQ(popup->getOpacity(), PopLayer::kDefaultDim);
}

TEST_F(Popups, EnteringResetsTheDimAndRegistersAtPriorityOne) {
    ProbedPopup* popup = ProbedPopup::create();
    popup->setOpacity(200);
    scene->addChild(popup);
    EXPECT_EQ(popup->getOpacity(), 0);
    EXPECT_TRUE(popup->isTouchEnabled());
    EXPECT_EQ(popup->getTouchMode(), kCCTouchesOneByOne);
    EXPECT_EQ(popup->getTouchPriority(), 1);
}

TEST_F(Popups, ClosingAPopupWithoutParentDoesNothing) {
    ProbedPopup* popup = ProbedPopup::create();
    popup->close();
    EXPECT_EQ(popup->getParent(), nullptr);
    scene->addChild(popup);
    popup->close();
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->close();  // already removed
}

}  // namespace
