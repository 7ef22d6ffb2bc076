#include "tests/game/social/SocialTest.h"

#include "game/social/FriendGroupButton.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/formatChatTime.h"

// Loaded, the panel shows the conversations with only the chat highlight, every counter "0"
// and hidden, and asks for the friend records and the server's notices.
TEST_F(SocialPanelTest, ItOpensOnTheConversationsAndAsksForRecordsAndNotices) {
    deliver({ls::friendList({kBob, 7})});
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(store->openPanel(), static_cast<SocialPanelView*>(panel));
    for (const char* page : {"friend_node", "chat_node", "clock_node", "setting_node"})
        EXPECT_FALSE(panel->page(page)->isVisible()) << page;
    EXPECT_TRUE(panel->page("info_node")->isVisible());
    for (const char* tab : {"friend", "chat", "clock", "info"}) {
        const std::string t = tab;
        EXPECT_STREQ(panel->counter((t + "_num").c_str())->getString(), "0");
        EXPECT_FALSE(panel->counter((t + "_num").c_str())->isVisible());
        EXPECT_EQ(panel->highlight((t + "_select").c_str())->isVisible(), t == "chat") << t;
    }
    const std::vector<Bytes> signs = requestsNamed("NET_SIC_get_friend_sign", 1);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].size(), 16u);
    EXPECT_EQ(u32(signs[0], 8), kBob);
    EXPECT_EQ(requestsNamed("NET_SIC_get_message_data", 1).size(), 1u);
    EXPECT_EQ(requestsNamed("NET_SIC_get_message_data", 1)[0].size(), 8u);

    panel->onSetting(nullptr, 0);
    EXPECT_TRUE(panel->page("chat_node")->isVisible());
    EXPECT_FALSE(panel->page("info_node")->isVisible());
    EXPECT_TRUE(panel->highlight("chat_select")->isVisible());
    EXPECT_EQ(openSocialMainLayer(root), panel) << "one panel";
}

// Friend 5 with two unread messages and a record, and notices of kinds 1, 2 and 4: three
// conversation rows, friend 5 first one row below the top, the request left to its badge.
// Friend 5's messages have not arrived: his row shows no text or time.
TEST_F(SocialPanelTest, TheConversationsListUnreadFriendsThenTheNotices) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    deliver(
        {ls::friendList({kBob}), ls::friendSigns({{kBob, "Bob", 3, 2, 1, 0, "hey"}}),
         ls::unread(1, {{kBob, 2}}),
         ls::messageData({{20, "Ann", 1, 1, 10}, {21, "Cid", 2, 1, 11}, {22, "Dag", 4, 1, 12}})});
    CCArray* rows = panel->conversationList()->getContainer()->getChildren();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 3u);
    const auto row = [&](unsigned i) {
        return static_cast<FriendInfoButton*>(rows->objectAtIndex(i));
    };
    EXPECT_EQ(row(0)->entry().playerId, kBob);
    EXPECT_EQ(row(0)->entry().count, 2);
    EXPECT_FALSE(row(0)->entry().hasLastMessage);
    EXPECT_FALSE(row(0)->deletable());
    EXPECT_EQ(row(1)->entry().kind, 2u);
    EXPECT_EQ(row(2)->entry().kind, 4u);
    EXPECT_TRUE(row(2)->deletable());
    EXPECT_GE(panel->conversationList()->getContentSize().height, 345);
    EXPECT_GT(row(0)->getPositionY(), row(1)->getPositionY());
    EXPECT_STREQ(panel->counter("chat_num")->getString(), "3");  // counter 1 + 2 unread
    EXPECT_TRUE(panel->counter("chat_num")->isVisible());

    // The friend count fills its one number.
    panel->rebuildFriendList();
    EXPECT_STREQ(panel->friendCountOnline()->getString(), "1 online");
}

// The circle is built once per panel: a second reply leaves the list; its rows run from the
// newest entry, only friends' entries.
TEST_F(SocialPanelTest, TheCircleListIsFilledOnce) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    deliver({ls::friendList({kBob})});
    panel->onClock(nullptr, 0);
    EXPECT_EQ(requestsNamed("NET_SIC_get_friend_circle", 1).size(), 1u);
    deliver({ls::circle(
        {{kBob, 1, {1, 2, 3}, 100}, {9, 1, {0, 0, 0}, 150}, {kBob, 2, {4, 5, 6}, 200}})});
    CCArray* rows = panel->circleList()->getContainer()->getChildren();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 2u);
    EXPECT_EQ(static_cast<FriendGroupButton*>(rows->objectAtIndex(0))->achieve()->getString(),
              formatChatTime(tagDWORDTime::fromValue(200)));
    deliver({ls::circle({{kBob, 3, {0, 0, 0}, 300}})});
    ASSERT_EQ(panel->circleList()->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(store->circle().size(), 1u) << "the store takes the reply all the same";
}

// Hidden, the panel claims no touch; shown, every touch.
TEST_F(SocialPanelTest, ItClaimsEveryTouchOnlyWhileShown) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(0, 5, 5);
    EXPECT_TRUE(panel->ccTouchBegan(touch, nullptr));
    panel->onClose(nullptr, 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->ccTouchBegan(touch, nullptr));
    touch->release();
}

// World chat typed through the box: 200 bytes go as the 245-byte request, 201 bytes or a
// forbidden word are refused, a line within 10 s is refused; the input empties every time and
// a refused line starts no wait.
TEST_F(SocialPanelTest, WorldChatTypedInTheBoxFollowsTheSendRules) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    typeAndReturn(panel, std::string(201, 'a'));
    EXPECT_STREQ(cueLabel->getString(), "chat_ban");
    EXPECT_EQ(panel->chatBox()->realText(), "");
    typeAndReturn(panel, "so badword");
    EXPECT_STREQ(cueLabel->getString(), "chat_ban");
    typeAndReturn(panel, std::string(200, 'b'));
    std::vector<Bytes> sent = requestsNamed("NET_SIC_world_msg", 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 245u);
    EXPECT_EQ(panel->chatBox()->realText(), "");
    nowMs += 9999;
    typeAndReturn(panel, "hi");
    EXPECT_STREQ(cueLabel->getString(), "world_chat_time_limit");
    nowMs += 1;
    typeAndReturn(panel, "hi");
    EXPECT_EQ(requestsNamed("NET_SIC_world_msg", 2).size(), 2u);
    typeAndReturn(panel, "");
    EXPECT_STREQ(cueLabel->getString(), "input_is_null");
}

// The keyboard raises the input until its lower edge meets the keyboard's top, and lowers it
// back when it hides.
TEST_F(SocialPanelTest, TheKeyboardRaisesTheInputToItsTop) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    const CCPoint saved = panel->chatInput()->getPosition();
    CCIMEKeyboardNotificationInfo info;
    info.end = CCRect(0, 0, 960, 400);
    info.duration = 0.1f;
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    // pb = 200 - 0, ib = 40 - 15: 400 - 225.
    EXPECT_FLOAT_EQ(panel->keyboardShift(), 175);
    frames->step(20);
    EXPECT_FLOAT_EQ(panel->chatInput()->getPositionY(), saved.y + 175);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    frames->step(20);
    EXPECT_FLOAT_EQ(panel->chatInput()->getPositionY(), saved.y);
}

// Received lines read "[name]:text", the oldest at the top, each its label's height plus 5
// below the last: in a 100-point view the three sit at 100, 100 - h and 100 - 2h.
TEST_F(SocialPanelTest, WorldChatLinesStackFromTheTopOfTheView) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    deliver({ls::worldLine(kBob, "Bob", "hi"), ls::worldLine(6, "Eve", "<b>x</b>"),
             ls::worldLine(7, std::string(32, 'n'), "yo")});
    const std::vector<world_chat_text*> all = lines(panel);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_STREQ(all[0]->label()->getString(), "[Bob]:hi");
    EXPECT_STREQ(all[1]->label()->getString(), "[Eve]:<b>x</b>");
    EXPECT_EQ(std::string(all[2]->label()->getString()), "[" + std::string(32, 'n') + "]:yo");
    const float h = all[0]->getContentSize().height;
    EXPECT_FLOAT_EQ(h, all[0]->label()->getContentSize().height + 5);
    EXPECT_FLOAT_EQ(all[0]->getPositionY(), 100);
    EXPECT_FLOAT_EQ(all[1]->getPositionY(), 100 - h);
    EXPECT_FLOAT_EQ(all[2]->getPositionY(), 100 - 2 * h);
}

// A world line from the server is drawn no longer than the longest line the game sends.
TEST_F(SocialPanelTest, AWorldLineFromTheServerIsCutToTheLongestLineSent) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    deliver({ls::worldLine(kBob, "Bob", std::string(5000, 'w'))});
    const std::vector<world_chat_text*> all = lines(panel);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(std::string(all[0]->label()->getString()),
              "[Bob]:" + std::string(SocialStore::kMaxWorldChatBytes, 'w'));
}

// The list keeps its newest kMaxWorldChatLines lines.
TEST_F(SocialPanelTest, TheWorldChatKeepsItsNewestLines) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    for (size_t i = 0; i < SocialMainLayer::kMaxWorldChatLines + 2; ++i)
        panel->addWorldChatLine("p", std::to_string(i), 6);
    const std::vector<world_chat_text*> all = lines(panel);
    ASSERT_EQ(all.size(), SocialMainLayer::kMaxWorldChatLines);
    EXPECT_STREQ(all[0]->label()->getString(), "[p]:2");
}

// On a narrow screen a tap on another player's name opens the menu 68 points right of and 38
// below the tap; one's own name, or a line scrolled below the list's band, opens nothing.
TEST_F(SocialPanelTest, ATappedNameOpensTheMenuBesideItOnANarrowScreen) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 9; ++i) panel->addWorldChatLine("Me", "mine", kOwnId);
    panel->addWorldChatLine("Bob", "hi", kBob);
    std::vector<world_chat_text*> all = lines(panel);
    touches->tap(1, over(all[0]));
    frames->step();
    EXPECT_EQ(menu(), nullptr) << "one's own line";

    const CCPoint at = over(all.back());
    touches->tap(1, at);
    frames->step();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->playerId(), kBob);
    EXPECT_NEAR(menu()->getPositionX(), at.x + 68, 0.01);
    EXPECT_NEAR(menu()->getPositionY(), at.y - 38, 0.01);
    menu()->close();

    panel->worldChatList()->setContentOffset(CCPoint(0, -100), false);
    touches->tap(1, over(all.back()));
    frames->step();
    EXPECT_EQ(menu(), nullptr) << "below the band";
}

// On a wide screen the panel and its lines stand upright, as on any other, and a tapped name
// opens the menu 68 points right of and 38 below the tap.
TEST_F(SocialPanelTest, OnAWideScreenThePanelStandsUprightAndATappedNameOpensTheMenu) {
    view->setDesignResolutionSize(960, 600, kResolutionExactFit);
    enterRoot();
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getRotation(), 0);
    for (int i = 0; i < 9; ++i) panel->addWorldChatLine("Me", "mine", kOwnId);
    panel->addWorldChatLine("Bob", "hi", kBob);
    const std::vector<world_chat_text*> all = lines(panel);
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all.back()->getRotation(), 0);
    const CCPoint at = over(all.back());
    touches->tap(1, at);
    frames->step();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->getRotation(), 0);
    EXPECT_NEAR(menu()->getPositionX(), at.x + 68, 0.01);
    EXPECT_NEAR(menu()->getPositionY(), at.y - 38, 0.01);
}

// "onClickedSee" on two menus before the village reply sends the visit pair once.
TEST_F(SocialPanelTest, TwoVisitsFromTheMenuSendOnePair) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 2; ++i) {
        panel->openChatMenu(kBob, CCPoint(200, 250));
        ASSERT_NE(menu(), nullptr);
        menu()->onClickedSee(nullptr, 0);
        EXPECT_EQ(menu(), nullptr);
    }
    // A request sent after them marks where they end: the panel's own and this one.
    store->requestMessages();
    ASSERT_EQ(requestsNamed("NET_SIC_get_message_data", 2).size(), 2u);
    const std::vector<Bytes> info = requestsNamed("NET_SIC_visit_player_info", 1);
    const std::vector<Bytes> village = requestsNamed("NET_SIC_visit_other_player", 1);
    ASSERT_EQ(info.size(), 1u);
    ASSERT_EQ(village.size(), 1u);
    EXPECT_EQ(info[0].size(), 12u);
    EXPECT_EQ(u32(village[0], 8), kBob);
}
