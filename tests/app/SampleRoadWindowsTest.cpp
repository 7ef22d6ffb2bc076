// The road into the village in windows of the sizes players' screens have, each fitted as the
// game fits its window at the start, and then in a maximised window, as a window manager
// makes it once the village shows: every text and button of the HUD stays inside the window,
// and the social panel stands upright inside it, its lists read; and on a surface of the
// design's shape and on a desktop's, the friend menu opens over the whole friend list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCEGLViewProtocol.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace sample_road {
namespace {

struct RoadWindow {
    int width, height;
};

// The window of a desktop's maximised game: 1280 x 800 less the window manager's title bar.
constexpr RoadWindow kMaximisedWindow{1280, 781};
// How far, in pixels, a box may stray past the window's edge (its edges are rounded there).
constexpr float kEdgeSlack = 1.0f;

std::string sizeText(const RoadWindow& window) {
    return std::to_string(window.width) + "x" + std::to_string(window.height);
}

// A box of the design area in window pixels, origin bottom left, as the view fits the one to
// the other.
CCRect windowBox(const CCRect& box, const CCEGLViewProtocol* view) {
    const CCRect& port = view->getViewPortRect();
    return CCRect(port.origin.x + box.origin.x * view->getScaleX(),
                  port.origin.y + box.origin.y * view->getScaleY(),
                  box.size.width * view->getScaleX(), box.size.height * view->getScaleY());
}

// The texts, buttons and lists under node, shown, that lie partly outside the window. A list
// shows its rows only inside its view: its view is measured, not the rows. (The glows that
// pulse about some buttons may reach past the edge.)
void collectOutsideWindow(CCNode* node, const CCEGLViewProtocol* view,
                          std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    std::string what;
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node))
        what = std::string("\"") + label->getString() + "\"";
    else if (dynamic_cast<CCControlButton*>(node))
        what = "a button";
    auto* list = dynamic_cast<CCScrollView*>(node);
    if (list) what = "a list";
    if (!what.empty()) {
        const CCSize size = list ? list->getViewSize() : node->getContentSize();
        const CCRect box =
            windowBox(CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                                 node->nodeToWorldTransform()),
                      view);
        const CCSize& frame = view->getFrameSize();
        if (box.size.width > 0 && box.size.height > 0 &&
            (box.getMinX() < -kEdgeSlack || box.getMinY() < -kEdgeSlack ||
             box.getMaxX() > frame.width + kEdgeSlack || box.getMaxY() > frame.height + kEdgeSlack))
            out.push_back(what + " at " + std::to_string(static_cast<int>(box.getMinX())) + "," +
                          std::to_string(static_cast<int>(box.getMinY())) + " to " +
                          std::to_string(static_cast<int>(box.getMaxX())) + "," +
                          std::to_string(static_cast<int>(box.getMaxY())));
    }
    if (list) return;
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            collectOutsideWindow(static_cast<CCNode*>(child), view, out);
}

// The child numbers from the scene down to node, as the legibility faults name a node ("1/5").
std::string childPath(CCNode* node) {
    std::string path;
    for (CCNode* parent = node->getParent(); parent; node = parent, parent = parent->getParent()) {
        const unsigned number = parent->getChildren()->indexOfObject(node) + 1;
        path = "/" + std::to_string(number) + path;
    }
    return path.empty() ? path : path.substr(1);
}

class SampleRoadWindows : public SampleRoad, public testing::WithParamInterface<RoadWindow> {};

// The surface stays the fixture's small one: the view's frame is the window's, and what falls
// outside the surface is cut by GL, so a large window costs no more to draw than a small one.
TEST_P(SampleRoadWindows, TheHudStaysInsideTheWindowAtTheStartAndMaximised) {
    const RoadWindow window = GetParam();
    glView->setFrameSize(static_cast<float>(window.width), static_cast<float>(window.height));
    ASSERT_NO_FATAL_FAILURE(playToTheVillage(false));
    CCNode* hud = findPopup("ZeroLayer", getUIRoot());
    ASSERT_NE(hud, nullptr);

    std::vector<std::string> outside;
    collectOutsideWindow(hud, glView, outside);
    EXPECT_EQ(outside, std::vector<std::string>()) << "started in " << sizeText(window);

    // The social panel, opened from the HUD, stands upright with its texts and buttons inside
    // the window, on wide screens as on others, and none of its nodes is in a fault a player
    // would meet: it lays no tab or badge over the HUD (what it covers, it covers under its
    // frame) and its own texts read.
    TouchInjector touches(glView);
    CCControl* social = controlFinder::controlCalling(hud, hud, "onClickedSocial");
    ASSERT_NE(social, nullptr);
    touches.tap(1, controlFinder::centreOf(social));
    SocialMainLayer* panel = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        panel = dynamic_cast<SocialMainLayer*>(findPopup("SocialMainLayer", getUIRoot()));
        return panel != nullptr;
    }));
    frames->step(30);
    EXPECT_EQ(panel->getRotation(), 0) << sizeText(window);
    outside.clear();
    collectOutsideWindow(panel, glView, outside);
    EXPECT_EQ(outside, std::vector<std::string>()) << "the social panel in " << sizeText(window);
    const std::string panelNodes = " " + childPath(panel) + "/";
    std::vector<std::string> panelFaults;
    for (const std::string& fault : legibilityFaults())
        if (fault.find(panelNodes) != std::string::npos) panelFaults.push_back(fault);
    EXPECT_EQ(panelFaults, std::vector<std::string>())
        << "the social panel in " << sizeText(window);

    // A conversation's long last message, English or Chinese, keeps to its row, clear of the
    // unread badge.
    ASSERT_TRUE(frames->stepUntil(
        [&] { return panel->conversationList()->getContainer()->getChildrenCount() > 0; }));
    auto* conversation = dynamic_cast<FriendInfoButton*>(
        panel->conversationList()->getContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(conversation, nullptr);
    std::string english, chinese;
    for (int i = 0; i < 8; ++i) english += "Shall we raid the goblins tonight? ";
    for (int i = 0; i < 20; ++i) chinese += "今晚一起去打哥布林吧";
    serverTexts.push_back(english);  // the friend's, as the server sends it
    for (const std::string& text : {english, chinese}) {
        FriendInfoButton::Entry entry = conversation->entry();
        entry.text = text;
        entry.hasLastMessage = true;
        entry.count = 3;
        conversation->setEntry(entry);
        frames->step();
        panelFaults.clear();
        for (const std::string& fault : legibilityFaults())
            if (fault.find(panelNodes) != std::string::npos) panelFaults.push_back(fault);
        EXPECT_EQ(panelFaults, std::vector<std::string>())
            << "a long last message in " << sizeText(window) << ": " << text;
    }

    panel->onClose(nullptr, 0);
    frames->step(30);

    glView->surfaceResized(static_cast<float>(kMaximisedWindow.width),
                           static_cast<float>(kMaximisedWindow.height));
    frames->step();
    outside.clear();
    collectOutsideWindow(hud, glView, outside);
    EXPECT_EQ(outside, std::vector<std::string>())
        << "started in " << sizeText(window) << ", maximised to " << sizeText(kMaximisedWindow);
}

INSTANTIATE_TEST_SUITE_P(Screens, SampleRoadWindows,
                         testing::Values(RoadWindow{800, 600}, RoadWindow{1024, 768},
                                         RoadWindow{1280, 781}, RoadWindow{1366, 768},
                                         RoadWindow{1920, 1080}, RoadWindow{1280, 1024}),
                         [](const testing::TestParamInfo<RoadWindow>& info) {
                             return sizeText(info.param);
                         });

// A surface of the design's shape (1024 x 768 design points) or of a desktop's (16:10, 1024 x
// 640 design points).
struct RoadSurface {
    int width, height;
};

class SampleRoadSurfaces : public SampleRoad, public testing::WithParamInterface<RoadSurface> {
protected:
    SampleRoadSurfaces() : SampleRoad(samplePlayer(), GetParam().width, GetParam().height) {}
};

// On the social panel's friend page a tap on the list's lowest or highest row opens the friend
// menu, one just past the list none, wherever the screen's shape puts the panel.
TEST_P(SampleRoadSurfaces, TheFriendMenuOpensOverTheWholeFriendList) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage(false));
    TouchInjector touches(glView);
    SocialMainLayer* panel = openSocialPanel(*frames, touches, 1, 2);
    ASSERT_NE(panel, nullptr);
    panel->onFriend(nullptr, 0);
    frames->step();
    const CCSize view = panel->friendList()->getViewSize();
    const CCRect band = CCRectApplyAffineTransform(CCRect(0, 0, view.width, view.height),
                                                   panel->friendList()->nodeToWorldTransform());
    const auto opens = [&](float y) {
        panel->openFriendMenu(502, CCPoint(band.getMidX(), y));
        CCNode* menu = findPopup("FriendMenuLayer", getUIRoot());
        if (!menu) return false;
        menu->removeFromParentAndCleanup(true);
        return true;
    };
    EXPECT_TRUE(opens(band.getMinY() + 2));
    EXPECT_TRUE(opens(band.getMaxY() - 2));
    EXPECT_FALSE(opens(band.getMinY() - 2));
    EXPECT_FALSE(opens(band.getMaxY() + 2));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SampleRoadSurfaces,
                         testing::Values(RoadSurface{kSurfaceWidth, kSurfaceHeight},
                                         RoadSurface{320, 200}),
                         [](const testing::TestParamInfo<RoadSurface>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sample_road
