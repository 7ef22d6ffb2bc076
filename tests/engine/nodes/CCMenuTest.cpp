/*
 * Drives menus with simulated touches and checks which items fire, highlight or change their
 * images. Items call back into a listener and a receiver behind the menu records the touches it
 * gets, both writing to one log, so a single comparison shows who got each touch and in what
 * order. A touch the menu claims is swallowed and leaves no trace from the receiver. The last
 * tests deal with the items alone: which image shows in which state, and how images are stored and
 * coloured.
 */
#include "engine/nodes/CCMenu.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/CCTouchHandler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCMenuItem.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

namespace {

using Log = std::vector<std::string>;

// The owner of the items' call-backs: logs the name of each item that fires.
class Listener : public CCObject {
public:
    explicit Listener(Log* log) : m_log(log) {}
    // Throws for a sender that was never named, so an item must be entered in names before it can
    // fire.
    void pressed(CCObject* sender) { m_log->push_back(names.at(sender)); }
    // Keyed by plain pointers, which do not keep the items alive.
    std::map<CCObject*, std::string> names;

private:
    Log* m_log;
};

// A receiver below the menu that logs the touches reaching it.
class Below : public CCObject, public CCTouchDelegate {
public:
    explicit Below(Log* log) : m_log(log) {}
    // Claims every touch offered to it, but logs only the beginning, so a tap that reaches it adds
    // exactly one entry.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        m_log->push_back("below.began");
        return true;
    }

private:
    Log* m_log;
};

// A plain node of the given size, standing for an image.
CCNode* box(float width, float height) {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(width, height));
    return node;
}

class Menus : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scene = CCScene::create();
        director->runWithScene(scene);
        frames.emplace();
        // The scene given to the director starts running with the next frame; stepping once makes
        // sure that menus added by a test enter a running scene and register for touches.
        frames->step();
        // Priority 0 puts it behind the menus, which register with their own priority.
        director->getTouchDispatcher()->addTargetedDelegate(&below, 0, true);
    }
    void TearDown() override {
        frames.reset();
        // The receiver is a member of the fixture, so the dispatcher has to let go of it before it
        // is destroyed.
        director->getTouchDispatcher()->removeDelegate(&below);
        ViewTest::TearDown();
    }
    // An image item of 20 x 20 points centred on the point, with a selected image.
    CCMenuItemImage* item(const std::string& name, const CCPoint& at) {
        CCMenuItemImage* made = CCMenuItemImage::create();
        // The item takes its size from the normal image, and its anchor is the centre. At (30, 30)
        // it therefore covers 20 to 40 both ways, which the touch points in the tests rely on.
        made->setNormalImage(box(20, 20));
        made->setSelectedImage(box(20, 20));
        made->setTarget(&listener, menu_selector(Listener::pressed));
        made->setPosition(at);
        listener.names[made] = name;
        return made;
    }

    // A menu of the items whose origin is the window's lower left corner, as layout files
    // place menus (a menu made in code has its origin at the window's centre).
    static CCMenu* placed(CCMenu* menu) {
        menu->setPosition(CCPointZero);
        return menu;
    }

    std::optional<FrameStepper> frames;
    CCScene* scene = nullptr;
    // Declared before the two objects that point to it, so it is built first and destroyed last.
    Log log;
    Listener listener{&log};
    Below below{&log};
};

TEST_F(Menus, AMenuCoversTheWindowAndRegistersAheadOfEveryone) {
    CCMenuItemImage* a = item("a", CCPoint(30, 30));
    CCMenuItemImage* b = item("b", CCPoint(70, 30));
    CCMenu* menu = CCMenu::create(a, b, nullptr);
    EXPECT_TRUE(menu->getContentSize().equals(CCSize(kWidth, kHeight)));
    EXPECT_TRUE(menu->getPosition().equals(CCPoint(kWidth / 2, kHeight / 2)));
    // The box starts at the position itself: the menu's anchor does not shift it by half its size.
    EXPECT_TRUE(menu->boundingBox().equals(CCRect(kWidth / 2, kHeight / 2, kWidth, kHeight)));
    // Items get their z-order from their place in the argument list.
    EXPECT_EQ(a->getZOrder(), 0);
    EXPECT_EQ(b->getZOrder(), 1);
    EXPECT_TRUE(a->rect().equals(CCRect(20, 20, 20, 20)));

    menu->setTouchPriority(50);  // plays no part for a menu
    scene->addChild(menu);
    // The receiver from SetUp registered earlier, yet the menu comes first: handlers are ordered
    // by priority, not by arrival.
    auto* first = static_cast<CCTargetedTouchHandler*>(
        director->getTouchDispatcher()->getTargetedHandlers()->objectAtIndex(0));
    EXPECT_EQ(first->getDelegate(), menu);
    EXPECT_EQ(first->getPriority(), kCCMenuHandlerPriority);
    EXPECT_TRUE(first->isSwallowsTouches());
}

TEST_F(Menus, ATapFiresTheItemAndATapBesideItPassesOn) {
    scene->addChild(placed(CCMenu::create(item("a", CCPoint(30, 30)), nullptr)));
    touches->tap(1, CCPoint(40, 40));  // the item's corner: edges count
    touches->tap(1, CCPoint(41, 30));
    // The item covers 20 to 40, so x = 41 is the first whole point outside it. The first tap is
    // swallowed and the second goes through to the receiver.
    EXPECT_EQ(log, (Log{"a", "below.began"}));
}

TEST_F(Menus, OfTwoOverlappingItemsTheEarlierChildWins) {
    scene->addChild(
        placed(CCMenu::create(item("a", CCPoint(30, 30)), item("b", CCPoint(40, 30)), nullptr)));
    // The items cover 20 to 40 and 30 to 50. At x = 35 both are hit and the earlier child takes
    // it; x = 45 lies in the second alone.
    touches->tap(1, CCPoint(35, 30));
    touches->tap(1, CCPoint(45, 30));
    EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(Menus, TheHighlightFollowsTheFingerAndOnlyTheItemUnderItOnReleaseFires) {
    CCMenuItemImage* a = item("a", CCPoint(30, 30));
    CCMenuItemImage* c = item("c", CCPoint(70, 30));
    CCMenu* menu = placed(CCMenu::create(a, c, nullptr));
    scene->addChild(menu);

    touches->down(1, CCPoint(30, 30));
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    // The menu goes on tracking the touch after it has left the item, so the finger may come back
    // or move on to another one.
    touches->moveTo(1, CCPoint(50, 55));  // off every item
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_FALSE(a->getSelectedImage()->isVisible());
    touches->up(1, CCPoint(50, 55));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(menu->getState(), CCMenu::kCCMenuStateWaiting);

    touches->down(1, CCPoint(30, 30));
    // The press started on one item and ends on the other: the highlight moves along, and only the
    // item under the finger at release fires.
    touches->moveTo(1, CCPoint(70, 30));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(c->isSelected());
    touches->up(1, CCPoint(70, 30));
    EXPECT_EQ(log, (Log{"c"}));
    EXPECT_FALSE(c->isSelected());
}

TEST_F(Menus, ASecondTouchWhileTrackingIsNotClaimed) {
    scene->addChild(
        placed(CCMenu::create(item("a", CCPoint(30, 30)), item("c", CCPoint(70, 30)), nullptr)));
    touches->down(1, CCPoint(30, 30));
    // The menu follows one touch at a time. The second lands on an item but is refused, so it
    // falls through to the receiver, and its release fires nothing.
    touches->down(2, CCPoint(70, 30));
    touches->up(2, CCPoint(70, 30));
    touches->up(1, CCPoint(30, 30));
    EXPECT_EQ(log, (Log{"below.began", "a"}));
}

TEST_F(Menus, AMenuLeavingTheSceneMidPressFiresNothing) {
    CCMenuItemImage* a = item("a", CCPoint(30, 30));
    CCMenu* menu = placed(CCMenu::create(a, nullptr));
    scene->addChild(menu);
    touches->down(1, CCPoint(30, 30));
    ASSERT_TRUE(a->isSelected());
    // Keeps the menu alive while no scene holds it; the matching release comes once the scene has
    // it again.
    menu->retain();
    scene->removeChild(menu, true);
    // Leaving the scene cancels the press: the highlight goes, the selected item is forgotten and
    // the state returns to waiting. The release that follows finds nothing to fire.
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(menu->getState(), CCMenu::kCCMenuStateWaiting);
    touches->up(1, CCPoint(30, 30));
    EXPECT_TRUE(log.empty());

    // Back on the stage it works again.
    scene->addChild(menu);
    menu->release();
    touches->tap(1, CCPoint(30, 30));
    EXPECT_EQ(log, (Log{"a"}));
}

TEST_F(Menus, AnItemRemovedMidPressFiresNothing) {
    CCMenuItemImage* a = item("a", CCPoint(30, 30));
    CCMenu* menu = placed(CCMenu::create(a, nullptr));
    scene->addChild(menu);
    touches->down(1, CCPoint(30, 30));
    // Draining the pool now, rather than at the end of a frame, makes the removal below really
    // destroy the item. From then on the pointer is dangling, so neither the test nor the menu may
    // use it.
    CCPoolManager::sharedPoolManager()->pop();  // the menu holds the only reference
    menu->removeChild(a, true);                 // and the item goes
    touches->moveTo(1, CCPoint(31, 31));
    touches->up(1, CCPoint(31, 31));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(menu->getState(), CCMenu::kCCMenuStateWaiting);
}

TEST_F(Menus, InvisibleMenusAndItemsTakeNoTouches) {
    CCNode* parent = CCNode::create();
    CCMenuItemImage* a = item("a", CCPoint(30, 30));
    CCMenu* menu = placed(CCMenu::create(a, item("b", CCPoint(40, 30)), nullptr));
    parent->addChild(menu);
    scene->addChild(parent);

    // Hiding the parent is enough: the menu's own flag is still set, so it has to look at its
    // ancestors as well.
    parent->setVisible(false);
    touches->tap(1, CCPoint(30, 30));
    parent->setVisible(true);
    menu->setVisible(false);
    touches->tap(1, CCPoint(30, 30));
    menu->setVisible(true);
    a->setVisible(false);
    touches->tap(1, CCPoint(35, 30));  // the hidden item is skipped
    EXPECT_EQ(log, (Log{"below.began", "below.began", "b"}));
}

TEST_F(Menus, DisabledItemsAndMenusTakeNoTouches) {
    CCMenuItemImage* a = item("a", CCPoint(30, 30));
    CCMenu* menu = placed(CCMenu::create(a, item("b", CCPoint(40, 30)), nullptr));
    scene->addChild(menu);
    a->setEnabled(false);
    // At x = 35 both items are hit; the disabled one is passed over and the tap goes to the one
    // beneath it.
    touches->tap(1, CCPoint(35, 30));
    a->activate();  // a disabled item fires nothing, however it is asked
    menu->setEnabled(false);
    touches->tap(1, CCPoint(45, 30));
    // Two entries for three attempts: activating the disabled item added none. The disabled menu
    // let the last tap through, although it hit an enabled item.
    EXPECT_EQ(log, (Log{"b", "below.began"}));
}

TEST_F(Menus, ImagesShownByState) {
    CCMenuItemImage* plain = item("plain", CCPoint(30, 30));
    plain->setEnabled(false);  // no disabled image: the normal one stays
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
    EXPECT_FALSE(plain->getSelectedImage()->isVisible());

    CCMenuItemImage* full = item("full", CCPoint(30, 30));
    full->setDisabledImage(box(20, 20));
    // An image for another state is hidden as soon as it is set, not only at the next change of
    // state.
    EXPECT_FALSE(full->getDisabledImage()->isVisible());
    full->setEnabled(false);
    EXPECT_FALSE(full->getNormalImage()->isVisible());
    EXPECT_FALSE(full->getSelectedImage()->isVisible());
    EXPECT_TRUE(full->getDisabledImage()->isVisible());
    full->setEnabled(true);
    EXPECT_TRUE(full->getNormalImage()->isVisible());
    EXPECT_FALSE(full->getDisabledImage()->isVisible());

    // Without a selected image a pressed item keeps showing its normal one.
    CCMenuItemImage* single = CCMenuItemImage::create();
    single->setNormalImage(box(8, 4));
    // Called directly, without a menu or a touch, since only the choice of image matters here.
    single->selected();
    EXPECT_TRUE(single->getNormalImage()->isVisible());
}

TEST_F(Menus, ImageSettersKeepTheImagesAsTaggedChildren) {
    CCMenuItemImage* made = CCMenuItemImage::create();
    EXPECT_TRUE(made->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(made->isEnabled());
    CCNode* normal = box(30, 10);
    made->setNormalImage(normal);
    EXPECT_TRUE(made->getContentSize().equals(CCSize(30, 10)));
    // The setter moves the image's anchor to its corner, so that the image and the item cover the
    // same area.
    EXPECT_TRUE(normal->getAnchorPoint().equals(CCPointZero));
    EXPECT_EQ(made->getChildByTag(CCMenuItemSprite::kNormalTag), normal);

    CCNode* replacement = box(12, 6);
    made->setNormalImage(replacement);
    EXPECT_TRUE(made->getContentSize().equals(CCSize(12, 6)));
    // The replaced image is removed from the children, not merely hidden.
    EXPECT_EQ(made->getChildrenCount(), 1u);
    made->setNormalImage(replacement);    // the same again: nothing
    // A node has one parent and one tag, so the same node cannot stand for two states; the request
    // is ignored and the selected image stays null.
    made->setSelectedImage(replacement);  // the normal image serves no other role
    EXPECT_EQ(made->getChildrenCount(), 1u);
    EXPECT_EQ(made->getSelectedImage(), nullptr);

    CCNode* pressed = box(12, 6);
    made->setSelectedImage(pressed);
    EXPECT_EQ(made->getChildByTag(CCMenuItemSprite::kSelectedTag), pressed);
    made->setSelectedImage(nullptr);
    EXPECT_EQ(made->getChildrenCount(), 1u);
}

TEST_F(Menus, ColourAndOpacityReachTheItemImages) {
    CCMenuItemImage* a = CCMenuItemImage::create();
    a->setNormalImage(CCLayerColor::create());
    a->setSelectedImage(CCLayerColor::create());
    CCMenu* menu = placed(CCMenu::create(a, nullptr));
    menu->addChild(CCNode::create());  // a child without a colour is passed over
    EXPECT_EQ(menu->getOpacity(), 0);
    // The values pass from the menu to its items and from each item to its images, including the
    // selected image, which is hidden at this moment.
    menu->setOpacity(90);
    menu->setColor(ccc3(1, 2, 3));
    EXPECT_EQ(menu->getOpacity(), 90);
    EXPECT_EQ(a->getOpacity(), 90);
    EXPECT_EQ(a->getColor().b, 3);
    auto* selected = dynamic_cast<CCLayerColor*>(a->getSelectedImage());
    EXPECT_EQ(selected->getOpacity(), 90);
    EXPECT_EQ(selected->getColor().g, 2);
}

}  // namespace
