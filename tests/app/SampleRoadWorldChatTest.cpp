// The social panel on the sample road: every tab shows its page under its own title, and the
// world chat is reached by its tab; a line typed there goes to the loopback server and comes
// back into the list, where a player can read it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCIMEDispatcher.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/world_chat_text.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/openPopup.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace {
namespace world_chat_road {

using namespace sample_road;
using controlFinder::centreOf;
using controlFinder::controlCalling;

// Where the panel's title stands, in design points: the top of the panel, in the middle.
const CCPoint kTitleCentre(512, 554);
// When the world chat's picture is taken, in seconds after the village entered.
constexpr double kPictureSeconds = 12.0;

// The shown texts of the panel that cover the point.
std::vector<std::string> textsAt(CCNode* panel, const CCPoint& point) {
    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(panel, texts);
    std::vector<std::string> found;
    for (const nodeBoxes::ShownText& text : texts)
        if (text.box.containsPoint(point)) found.push_back(text.text);
    return found;
}

// The part of the design area a scroll view shows.
CCRect viewBox(CCScrollView* view) {
    const CCSize size = view->getViewSize();
    return CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                      view->nodeToWorldTransform());
}

bool inside(const CCRect& inner, const CCRect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class SampleRoadWorldChat : public SampleRoad {};

TEST_F(SampleRoadWorldChat, EachTabShowsItsPageUnderItsTitleAndTheWorldChatEchoesALine) {
    playToTheVillage(false);
    const double entered = frames->now();
    SocialStore* store = SocialStore::instance();
    ASSERT_TRUE(frames->stepUntil([store] { return store->unreadCounts().size() == 2; }));
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    int finger = 1;
    touches.tap(finger++, centreOf(controlCalling(hud, hud, "onClickedSocial")));
    SocialMainLayer* panel = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        panel = dynamic_cast<SocialMainLayer*>(findPopup("SocialMainLayer", getUIRoot()));
        return panel && panel->conversationList()->getContainer()->getChildrenCount() == 4;
    }));
    EXPECT_EQ(textsAt(panel, kTitleCentre), std::vector<std::string>{"消息"})
        << "the panel opens on the conversations";

    // Each page tab as the player taps it, the title its picture reads, the page it shows.
    struct Tab {
        const char* handler;
        const char* title;
        const char* page;
    };
    const Tab tabs[] = {
        {"onFriend", "好友", "friend_node"}, {"onChat", "消息", "info_node"},
        {"onClock", "动态", "clock_node"},   {"onInfo", "签名", "setting_node"},
        {"onSetting", "世界", "chat_node"},
    };
    for (const Tab& tab : tabs) {
        CCControl* button = controlCalling(panel, panel, tab.handler);
        ASSERT_NE(button, nullptr) << "no tab calls " << tab.handler;
        ASSERT_TRUE(nodeBoxes::shown(button)) << tab.handler;
        touches.tap(finger++, centreOf(button));
        frames->step();
        EXPECT_TRUE(nodeBoxes::shown(panel->page(tab.page))) << tab.handler;
        EXPECT_EQ(textsAt(panel, kTitleCentre), std::vector<std::string>{tab.title}) << tab.handler;
    }

    // On the world chat: a tap on the input starts typing, and the line the player sends comes
    // back from the server into the list, inside what the list shows.
    touches.tap(finger++, centreOf(panel->chatInput()));
    frames->step();
    ASSERT_TRUE(panel->chatBox()->isEditing());
    const std::string line = "Skal, world!";
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(line.data(),
                                                            static_cast<int>(line.size()));
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    CCNode* lines = panel->worldChatList()->getContainer();
    ASSERT_TRUE(frames->stepUntil([&] { return lines->getChildrenCount() == 1; }));
    auto* shown = dynamic_cast<world_chat_text*>(lines->getChildren()->objectAtIndex(0));
    ASSERT_NE(shown, nullptr);
    const std::string expected = "[" + PlayerState::instance()->record().name() + "]:" + line;
    EXPECT_EQ(std::string(shown->label()->getString()), expected);
    EXPECT_TRUE(inside(nodeBoxes::worldBox(shown->label()), viewBox(panel->worldChatList())))
        << "the line stands outside the list";
    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(panel, texts);
    EXPECT_EQ(nodeBoxes::readingFaults(texts), std::vector<std::string>());
    EXPECT_TRUE(panel->chatBox()->realText().empty());

    ASSERT_LT(frames->now() - entered, kPictureSeconds) << "the answers came too late";
    while (frames->now() - entered < kPictureSeconds) frames->step();
    expectScreen("social_world_chat");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

}  // namespace world_chat_road
}  // namespace
