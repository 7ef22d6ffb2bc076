#include "game/social/FreindChatLayer.h"
#include "game/social/FriendMenuLayer.h"
#include "tests/game/social/SocialTest.h"

namespace {

// The friend list's band in the test panel: its list of 300 at (0, 0) in "friend_node" at (0, 0)
// stands from 0 to 300 on the screen.
constexpr float kBandBottom = 0, kBandTop = 300;

}  // namespace

// The panel with Bob as a friend, his two messages unread, on a UI root of the given width and
// height.
class FriendMenuTest : public SocialPanelTest {
protected:
    void openPanel(float width, float height) {
        panel = open();
        ASSERT_NE(panel, nullptr);
        root->setContentSize(CCSize(width, height));
        deliver({ls::friendList({kBob}), ls::friendSigns({{kBob, "Bob", 1, 1, 1, 0, ""}}),
                 ls::unread(0, {{kBob, 2}})});
    }
    FriendMenuLayer* friendMenu() const {
        return dynamic_cast<FriendMenuLayer*>(findPopup("FriendMenuLayer", root));
    }
    FreindChatLayer* chat() const {
        return dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", root));
    }
    // Where the menu opens for a tap at the point, or (-1, -1) when none opens.
    CCPoint menuAt(const CCPoint& point) {
        panel->openFriendMenu(kBob, point);
        FriendMenuLayer* menu = friendMenu();
        if (!menu) return CCPoint(-1, -1);
        const CCPoint at = menu->getPosition();
        menu->close();
        return at;
    }

    SocialMainLayer* panel = nullptr;
};

// Narrow, on a 1024-point root: right of the tap and 110 below it, or 44 left of it near the
// right edge; the band's edges count, a tap beyond them opens nothing.
TEST_F(FriendMenuTest, OnANarrowScreenItOpensBesideTheTapInsideTheBand) {
    openPanel(1024, 768);
    struct Case {
        CCPoint tap;
        CCPoint menu;
    };
    const Case cases[] = {
        {{950, 100}, {906, -10}},
        {{500, 100}, {556, -10}},
        {{900, 100}, {956, -10}},  // 900 + 124 = 1024: still room
        {{500, kBandTop}, {556, kBandTop - 110}},
        {{500, kBandBottom}, {556, kBandBottom - 110}},
        {{500, kBandTop + 0.5f}, {-1, -1}},
        {{500, kBandBottom - 0.5f}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const CCPoint at = menuAt(c.tap);
        EXPECT_FLOAT_EQ(at.x, c.menu.x) << c.tap.x << ", " << c.tap.y;
        EXPECT_FLOAT_EQ(at.y, c.menu.y) << c.tap.x << ", " << c.tap.y;
    }
}

// Wide, the panel stands upright and the menu opens beside the tap inside the friend list's
// band, as on a narrow screen.
TEST_F(FriendMenuTest, OnAWideScreenItOpensAsOnANarrowOne) {
    view->setDesignResolutionSize(960, 600, kResolutionExactFit);
    enterRoot();
    openPanel(1024, 768);
    EXPECT_EQ(panel->getRotation(), 0);
    EXPECT_TRUE(menuAt(CCPoint(500, 100)).equals(CCPoint(556, -10)));
    EXPECT_TRUE(menuAt(CCPoint(500, kBandTop + 0.5f)).equals(CCPoint(-1, -1)));
}

// The band is where the list stands on the screen, wherever the window's shape puts the panel's
// friend page: a tap on the list's lowest or highest row opens the menu, one just past the list
// none, on a 4:3 screen as on a 16:10 one.
TEST_F(FriendMenuTest, TheBandFollowsTheListWhereverItStands) {
    for (const CCSize& design : {CCSize(1024, 768), CCSize(1024, 640)}) {
        view->setDesignResolutionSize(design.width, design.height, kResolutionExactFit);
        enterRoot();
        openPanel(design.width, design.height);
        for (const float pageY : {0.f, 120.f, design.height - 300}) {
            panel->page("friend_node")->setPosition(CCPoint(0, pageY));
            const auto opens = [&](float y) { return menuAt(CCPoint(500, y)).x == 556; };
            const std::string where =
                std::to_string(design.height) + " high, page at " + std::to_string(pageY);
            EXPECT_TRUE(opens(pageY + 2)) << where;
            EXPECT_TRUE(opens(pageY + 298)) << where;
            EXPECT_FALSE(opens(pageY - 2)) << where;
            EXPECT_FALSE(opens(pageY + 302)) << where;
        }
    }
}

// One menu at a time: a second tap leaves the first where it is.
TEST_F(FriendMenuTest, OnlyOneMenuOpensAtATime) {
    openPanel(1024, 768);
    panel->openFriendMenu(kBob, CCPoint(100, 100));
    FriendMenuLayer* first = friendMenu();
    ASSERT_NE(first, nullptr);
    panel->openFriendMenu(kBob, CCPoint(300, 50));
    EXPECT_EQ(friendMenu(), first);
    EXPECT_FLOAT_EQ(first->getPositionX(), 156);
    size_t menus = 0;
    for (CCObject* child : *root->getChildren())
        if (dynamic_cast<FriendMenuLayer*>(child)) ++menus;
    EXPECT_EQ(menus, 1u);
}

// Chat: the window for the friend, his count zeroed, the menu closed; for one who is no longer
// a friend, no window but the count is zeroed all the same.
TEST_F(FriendMenuTest, TheChatButtonOpensTheChatAndZeroesTheCount) {
    openPanel(1024, 768);
    panel->openFriendMenu(kBob, CCPoint(100, 100));
    ASSERT_NE(friendMenu(), nullptr);
    friendMenu()->onClickedSee(nullptr, 0);
    EXPECT_EQ(friendMenu(), nullptr);
    ASSERT_NE(chat(), nullptr);
    EXPECT_EQ(chat()->friendId(), kBob);
    EXPECT_TRUE(chat()->isVisible());
    EXPECT_EQ(store->unreadCount(kBob), 0);

    store->setUnread(9, 3, 0);
    chat()->onClose(nullptr, 0);
    panel->openFriendMenu(9, CCPoint(100, 100));
    ASSERT_NE(friendMenu(), nullptr);
    friendMenu()->onClickedSee(nullptr, 0);
    EXPECT_FALSE(chat()->isVisible()) << "9 is no friend";
    EXPECT_EQ(store->unreadCount(9), 0);
}

// Visit sends the visit pair for the friend; the challenge only says it is not available.
TEST_F(FriendMenuTest, VisitSendsThePairAndChallengeSaysNotAvailable) {
    openPanel(1024, 768);
    panel->openFriendMenu(kBob, CCPoint(100, 100));
    friendMenu()->onClickedPK(nullptr, 0);
    EXPECT_EQ(friendMenu(), nullptr);
    EXPECT_STREQ(cueLabel->getString(), "function_is_null");
    panel->openFriendMenu(kBob, CCPoint(100, 100));
    friendMenu()->onClickedAdd(nullptr, 0);
    EXPECT_EQ(friendMenu(), nullptr);
    const std::vector<Bytes> info = requestsNamed("NET_SIC_visit_player_info", 1);
    const std::vector<Bytes> village = requestsNamed("NET_SIC_visit_other_player", 1);
    ASSERT_EQ(info.size(), 1u);
    ASSERT_EQ(village.size(), 1u);
    EXPECT_EQ(u32(info[0], 8), kBob);
    EXPECT_EQ(village[0].size(), 12u);
}
