#include "game/social/SocialMainLayer.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCScene.h"
#include "engine/CCTouch.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/f_filter_data.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/social/ChatMenuLayer.h"
#include "game/social/FriendRows.h"
#include "game/social/SocialStore.h"
#include "game/social/openSocialMainLayer.h"
#include "game/social/world_chat_text.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "game/world/village/VisitStore.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackSocial.h"

namespace ls = loopbacksocial;

namespace {

constexpr uint32_t kOwnId = 1001;
constexpr uint32_t kBob = 5;

// A village scene of the test's own: a full-screen UI root with the cue box.
class RootScene : public CCScene, public VillageScene {
public:
    static RootScene* create() {
        auto* scene = new RootScene();
        scene->init();
        scene->autorelease();
        scene->m_root = CCLayer::create();
        scene->m_root->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
        scene->addChild(scene->m_root);
        return scene;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;
};

// The panel: its pages, tab counters, dots and highlights, the three lists of 500 x 300 and the
// world chat: "chat_sv" of the given view height at (0, 50) in "chat_node" at (100, 200), whose
// height is 0, and "chat_input" of 400 x 30 at (300, 40) in it.
std::string panelLayout(float chatHeight) {
    std::string tabs;
    for (const char* tab : {"friend", "chat", "clock", "info"}) {
        const std::string t = tab;
        tabs += "  node CCLabelTTF root " + t +
                "_num { fontName fontName \"DejaVuSans\" text string \"x\" }\n";
        for (const char* kind : {"_hong", "_select"})
            tabs += "  node CCScale9Sprite root " + t + kind +
                    " { spriteFrame spriteFrame \"\" \"dot.png\" size preferedSize 10 10 0 }\n";
    }
    const auto list = [](const char* name) {
        return std::string("    node CCScrollView root ") + name +
               " { size contentSize 500 300 0 check clipsToBounds 1 integerChoice direction 1 }\n";
    };
    return "node SocialMainLayer {\n  size contentSize 100 100 1\n" + tabs +
           "  node CCScale9Sprite root new_num_back { spriteFrame spriteFrame \"\" \"dot.png\" }\n"
           "  node CCLabelTTF root new_num { fontName fontName \"DejaVuSans\" text string \"\" }\n"
           "  node CCLabelTTF root friend_num_online { fontName fontName \"DejaVuSans\" }\n"
           "  node CCNode root friend_node {\n" +
           list("friend_sv_all") + "  }\n  node CCNode root info_node {\n" + list("info_sv") +
           "  }\n  node CCNode root clock_node {\n" + list("group_sv") +
           "  }\n  node CCNode root setting_node { }\n"
           "  node CCNode root chat_node {\n    position position 100 200 0\n"
           "    size contentSize 800 0 0\n"
           "    node CCScrollView root chat_sv { position position 0 50 0 size contentSize 600 " +
           std::to_string(chatHeight) +
           " 0 check clipsToBounds 1 integerChoice direction 1 }\n"
           "    node CCNode root chat_input { position position 300 40 0 size contentSize 400 "
           "30 0 }\n  }\n}\n";
}

// The label's layout text gives the line its width.
const char* const kLineLayout = R"(
node world_chat_text {
  node CCLabelTTF root name {
    fontName fontName "DejaVuSans"
    scaledFloat fontSize 12 0
    text string "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
  }
}
)";
const char* const kMenuLayout = R"(
node ChatMenuLayer {
  size contentSize 100 100 1
  node CCNode {
    integer tag 9999
    size contentSize 120 100 0
    node CCControlButton root mSee { size preferedSize 100 40 0 controlCallback ccControl "onClickedSee" 1 32 }
    node CCControlButton root mAdd { size preferedSize 100 40 0 controlCallback ccControl "onClickedAdd" 1 32 }
  }
}
)";
const char* const kCueLayout = R"(
node SocialCueBox {
  node CCLabelTTF root mNotice { fontName fontName "DejaVuSans" text string "" }
}
)";
const char* const kStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<strings>
  <row name="chat_ban" value="chat_ban"/>
  <row name="world_chat_time_limit" value="world_chat_time_limit"/>
  <row name="input_is_null" value="input_is_null"/>
  <row name="show_friend_num1" value="%d online"/>
</strings>
)";

uint32_t u32(const Bytes& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

}  // namespace

// The social panel on a village root of the test's own over a narrow 960 x 768 design (a wide
// one on demand), with the store, the player, the visit store and the game session connected to
// a loopback server whose replies the loopback server's social writers make.
class SocialPanelTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        view->setDesignResolutionSize(960, 768, kResolutionExactFit);
        writeImage("dot.png", 4, 4, kRed);
        writeLayout("layout/common/friendinfo_btn.ccbi",
                    "node FriendButton { size contentSize 500 110 0 }");
        writeLayout("layout/common/wordinfo_btn.ccbi",
                    "node FriendInfoButton { size contentSize 500 110 0 }");
        writeLayout("layout/common/amigocircle_btn.ccbi",
                    "node FriendGroupButton { size contentSize 500 185 0 }");
        writeLayout(world_chat_text::kLayout, kLineLayout);
        writeLayout(ChatMenuLayer::kLayout, kMenuLayout);
        writeLayout("layout/common/sjlt.ccbi", kCueLayout);
        resources.write("config/string/_index.xml", R"(<index><row name="texts"/></index>)");
        resources.write("config/string/texts.xml", kStrings);
        StringTable::shared().clear();
        StringTable::shared().load();
        resources.write("config/ChatBan.xml", R"(<ChatBan><row ID="1" Name="badword"/></ChatBan>)");
        filter.emplace();
        filter->load();
        state.emplace();
        state->record().setU32At(PlayerRecord::kPlayerId, kOwnId);
        clock.emplace();
        store.emplace();
        store->setMillisecondClock([this] { return nowMs; });
        visits.emplace();
        store->setVisitor([](uint32_t id) { VisitStore::instance()->requestVisit(id); });
        connectGameSession(server.port());
        ASSERT_TRUE(server.waitForClient(5000));
        enterRoot();
    }
    void TearDown() override {
        director->replaceScene(CCScene::create());
        frames->step();
        SimpleNetSession::instance()->close();
        visits.reset();
        store.reset();
        clock.reset();
        state.reset();
        filter.reset();
        StringTable::shared().clear();
        UITest::TearDown();
    }

    void enterRoot() {
        director->replaceScene(RootScene::create());
        frames->step();
        root = getUIRoot();
        ASSERT_NE(root, nullptr);
        auto* cue = dynamic_cast<SocialCueBox*>(
            readWithLoaders({{"SocialCueBox", SocialCueBoxLoader::loader()}},
                            "layout/common/sjlt.ccbi", nullptr, 0));
        ASSERT_NE(cue, nullptr);
        root->addChild(cue, 1000, static_cast<int>(hashName("SocialCueBox")));
        cueLabel = cue->notice();
    }
    // The panel read and shown as the HUD's button does it.
    SocialMainLayer* open(float chatHeight = 100) {
        writeLayout(SocialMainLayer::kLayout, panelLayout(chatHeight));
        SocialMainLayer* panel = openSocialMainLayer(root);
        if (panel) panel->show();
        frames->step();
        return panel;
    }
    void deliver(const std::vector<Bytes>& messages) {
        const size_t before = dispatchedCount();
        ASSERT_TRUE(server.sendFrame(messages));
        ASSERT_TRUE(
            frames->stepUntil([&] { return dispatchedCount() >= before + messages.size(); }));
    }
    static size_t dispatchedCount() {
        size_t count = 0;
        for (const char* name :
             {"NET_SIS_get_friend", "NET_SIS_get_no_read_msg", "NET_SIS_get_friend_sign",
              "NET_SIS_get_message_data", "NET_SIS_get_friend_circle", "NET_SIS_world_msg",
              "NET_SIS_get_chat_msg", "NET_SIS_get_last_chat_msg"})
            if (const NetHandlerEntry* e = NetDispatcher::instance()->findEntry(hashName(name)))
                count += static_cast<size_t>(e->received);
        return count;
    }
    // The requests of the name that the server got, once at least count of them came (or
    // frames ran for a while).
    std::vector<Bytes> requestsNamed(const char* name, size_t count) {
        std::vector<Bytes> named;
        frames->stepUntil([&] {
            named.clear();
            for (const Bytes& b : server.requests())
                if (u32(b, 0) == hashName(name)) named.push_back(b);
            return named.size() >= count;
        });
        return named;
    }
    // Types a text into the world-chat box and presses return.
    void typeAndReturn(SocialMainLayer* panel, const std::string& text) {
        panel->chatBox()->beginInput();
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                static_cast<int>(text.size()));
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    }
    static std::vector<world_chat_text*> lines(SocialMainLayer* panel) {
        std::vector<world_chat_text*> all;
        for (CCObject* child : *panel->worldChatList()->getContainer()->getChildren())
            all.push_back(static_cast<world_chat_text*>(child));
        return all;
    }
    // The GL point over the middle of a line's hit area: the hit test raises a touch by the
    // label's height.
    static CCPoint over(world_chat_text* line) {
        const CCPoint local(10, line->getPositionY() + line->getContentSize().height / 2 -
                                    line->label()->getContentSize().height);
        return line->getParent()->convertToWorldSpace(local);
    }
    ChatMenuLayer* menu() const {
        return dynamic_cast<ChatMenuLayer*>(findPopup("ChatMenuLayer", root));
    }

    LoopbackGameServer server;
    std::optional<f_filter_data> filter;
    std::optional<PlayerState> state;
    std::optional<ServerClock> clock;
    std::optional<SocialStore> store;
    std::optional<VisitStore> visits;
    CCLayer* root = nullptr;
    CCLabelTTF* cueLabel = nullptr;
    uint32_t nowMs = 100000;
};

// Loaded, the panel shows the conversations with only the chat highlight, every counter "0"
// and hidden, and asks for the friend records and the server's notices.
TEST_F(SocialPanelTest, ItOpensOnTheConversationsAndAsksForRecordsAndNotices) {
    deliver({ls::friendList({kBob, 7})});
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(store->openPanel(), panel);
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
    EXPECT_EQ(static_cast<FriendGroupButton*>(rows->objectAtIndex(0))->feed().time.value(), 200u);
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

// On a wide screen, where the panel and its lines are read turned, a tap on a line inside the
// list opens the menu 38 right of and 68 above the tap.
TEST_F(SocialPanelTest, ATappedNameOpensTheMenuAboveItOnAWideScreen) {
    view->setDesignResolutionSize(960, 600, kResolutionExactFit);
    enterRoot();
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 10; ++i) panel->addWorldChatLine("Bob", "hi", kBob);
    // A point 20 above the list's foot that the hit test, raised by the label's height, puts
    // inside a line.
    CCPoint local;
    bool found = false;
    for (world_chat_text* line : lines(panel)) {
        const CCRect box = line->boundingBox();
        const float raised = 20 + line->label()->getContentSize().height;
        if (raised < box.getMinY() || raised > box.getMaxY()) continue;
        local = CCPoint(box.getMidX(), 20);
        found = true;
    }
    ASSERT_TRUE(found);
    const CCPoint at = panel->worldChatList()->getContainer()->convertToWorldSpace(local);
    touches->tap(1, at);
    frames->step();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->playerId(), kBob);
    EXPECT_NEAR(menu()->getPositionX(), at.x + 38, 0.01);
    EXPECT_NEAR(menu()->getPositionY(), at.y + 204 > 600 ? at.y - 32 : at.y + 68, 0.01);
}

// "onClickedSee" on two menus before the village reply sends the visit pair once.
TEST_F(SocialPanelTest, TwoVisitsFromTheMenuSendOnePair) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 2; ++i) {
        panel->openChatMenu(kBob, CCPoint(200, 250), nullptr);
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
