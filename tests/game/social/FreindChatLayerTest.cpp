#include "game/social/FreindChatLayer.h"

#include "game/foundation/AnswerWatch.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/social/FriendChatText.h"
#include "game/ui/CursorTextBox.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr uint32_t kEve = 7;

}  // namespace

// Bob and Eve as friends with their records; the chat window's message view is 300 high.
class FriendChatTest : public SocialPanelTest {
protected:
    void SetUp() override {
        SocialPanelTest::SetUp();
        deliver({ls::friendList({kBob, kEve}),
                 ls::friendSigns({{kBob, "Bob", 3, 3, 2, 1, ""}, {kEve, "Eve", 1, 1, 1, 0, ""}})});
    }
    FreindChatLayer* chat() const {
        return dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", root));
    }
    // Opens the chat for a friend whose messages the store holds (an empty list if none).
    FreindChatLayer* openWith(uint32_t friendId, const std::vector<ChatRecord>& records) {
        for (const ChatRecord& record : records) store->addChat(friendId, record);
        store->openChat(friendId);
        return chat();
    }
    std::vector<FriendChatText*> bubbles() const {
        std::vector<FriendChatText*> all;
        if (CCArray* rows = chat()->messageView()->getContainer()->getChildren())
            for (CCObject* row : *rows) all.push_back(static_cast<FriendChatText*>(row));
        return all;
    }
    static ChatRecord line(uint32_t from, uint32_t to, const char* text) {
        ChatRecord record;
        record.senderId = from;
        record.receiverId = to;
        record.time = tagDWORDTime(2014, 6, 15, 9, 5, 0);
        record.text = text;
        return record;
    }
    // Types into the window's box and presses return.
    void typeAndReturn(const std::string& text) {
        chat()->textBox()->beginInput();
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                static_cast<int>(text.size()));
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    }
};

// In a 300-point view one row sits at 190, two at 190 and 80; a third makes the content 330
// with the rows at 220, 110 and 0.
TEST_F(FriendChatTest, RowsFillTheViewFromTheTopThenGrowIt) {
    FreindChatLayer* window = openWith(kBob, {});
    ASSERT_NE(window, nullptr);
    struct Case {
        std::vector<float> ys;
        float content;
    };
    const Case cases[] = {{{190}, 300}, {{190, 80}, 300}, {{220, 110, 0}, 330}};
    for (const Case& c : cases) {
        window->addMessageRow(kBob, kOwnId, tagDWORDTime(2014, 6, 15, 9, 5, 0), "hi");
        const std::vector<FriendChatText*> rows = bubbles();
        ASSERT_EQ(rows.size(), c.ys.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_FLOAT_EQ(rows[i]->getPositionY(), c.ys[i]) << rows.size() << " rows, row " << i;
        EXPECT_FLOAT_EQ(window->messageView()->getContentSize().height, c.content);
    }
    EXPECT_FLOAT_EQ(bubbles()[0]->getPositionX(), FriendChatText::kIndent);
}

// The open window keeps a bubble for each line its store keeps: beyond them the oldest goes and
// the others move up, the newest at the bottom.
TEST_F(FriendChatTest, TheWindowKeepsAsManyRowsAsTheStoreKeepsLines) {
    FreindChatLayer* window = openWith(kBob, {});
    ASSERT_NE(window, nullptr);
    const size_t kept = SocialStore::kMaxChatRecords;
    for (size_t i = 0; i < kept + 3; ++i) {
        const ChatRecord record = line(kBob, kOwnId, std::to_string(i).c_str());
        store->addChat(kBob, record);
        window->addMessageRow(record.senderId, record.receiverId, record.time, record.text);
    }
    const std::vector<FriendChatText*> rows = bubbles();
    ASSERT_EQ(rows.size(), kept);
    EXPECT_EQ(store->messagesOf(kBob).size(), kept);
    EXPECT_STREQ(rows.front()->text()->getString(), "3");
    EXPECT_STREQ(rows.back()->text()->getString(), std::to_string(kept + 2).c_str());
    EXPECT_FLOAT_EQ(rows.back()->getPositionY(), 0);
    EXPECT_FLOAT_EQ(rows.front()->getPositionY(), FreindChatLayer::kRowHeight * (kept - 1));
    EXPECT_FLOAT_EQ(window->messageView()->getContentSize().height,
                    FreindChatLayer::kRowHeight * kept);
}

// The stored lines show as the friend's and the player's bubbles, texts and times as they are;
// a line of another friend adds no row, and reopening for another friend empties the list.
TEST_F(FriendChatTest, BubblesFollowTheSenderAndTheShownFriend) {
    FreindChatLayer* window =
        openWith(kBob, {line(kBob, kOwnId, "<b>hi</b>"), line(kOwnId, kBob, "yo")});
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->nameLabel()->getString(), "Bob");
    std::vector<FriendChatText*> rows = bubbles();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(dynamic_cast<FriendChatTextOne*>(rows[0]), nullptr);
    EXPECT_NE(dynamic_cast<FriendChatTextTwo*>(rows[1]), nullptr);
    EXPECT_STREQ(rows[0]->text()->getString(), "<b>hi</b>");
    EXPECT_STREQ(rows[0]->time()->getString(), "09:05");
    EXPECT_EQ(rows[0]->otherId(), kBob);

    window->addMessageRow(kEve, kOwnId, tagDWORDTime(2014, 6, 15, 9, 6, 0), "psst");
    EXPECT_EQ(bubbles().size(), 2u);

    window->onClose(nullptr, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(openWith(kEve, {line(kEve, kOwnId, "a")}), window) << "the same window again";
    EXPECT_TRUE(window->isVisible());
    rows = bubbles();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->otherId(), kEve);
}

// From the server: the friend's line is his bubble; another friend's adds no row but one
// unread; in the history, the player's own line to the friend is his bubble.
TEST_F(FriendChatTest, ReceivedLinesShowOrRaiseTheBadge) {
    ASSERT_NE(openWith(kBob, {}), nullptr);
    deliver({ls::chats({{kOwnId, kBob, 0, 100, "mine"}, {kBob, kOwnId, 0, 90, "his"}})});
    std::vector<FriendChatText*> rows = bubbles();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(dynamic_cast<FriendChatTextOne*>(rows[0]), nullptr) << "the older, his";
    EXPECT_NE(dynamic_cast<FriendChatTextTwo*>(rows[1]), nullptr);

    const size_t before = store->messagesOf(kEve).size();
    ASSERT_TRUE(server.sendFrame({ls::chatLine({kEve, kOwnId, 0, 100, "psst"}),
                                  ls::chatLine({kBob, kOwnId, 0, 101, "again"})}));
    ASSERT_TRUE(frames->stepUntil([&] { return store->messagesOf(kBob).size() == 3; }));
    EXPECT_EQ(store->messagesOf(kEve).size(), before + 1);
    EXPECT_EQ(store->unreadCount(kEve), 1);
    EXPECT_EQ(store->unreadCount(kBob), 0);
    rows = bubbles();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_STREQ(rows[2]->text()->getString(), "again");
}

// A line from a player who is no friend has no conversation row to be read and cleared in, so it
// raises no badge, whether or not a chat window is open; a friend's line still does.
TEST_F(FriendChatTest, ALineFromAStrangerRaisesNoBadge) {
    constexpr uint32_t kStranger = 99;
    for (const bool windowOpen : {false, true}) {
        if (windowOpen) {
            ASSERT_NE(openWith(kBob, {}), nullptr);
            chat()->onClose(nullptr, 0);
        }
        store->setUnread(kEve, 0, 0);
        const int32_t before = store->badgeCount();
        ASSERT_TRUE(server.sendFrame({ls::chatLine({kStranger, kOwnId, 0, 100, "hello"}),
                                      ls::chatLine({kEve, kOwnId, 0, 101, "psst"})}));
        ASSERT_TRUE(frames->stepUntil([&] { return store->unreadCount(kEve) == 1; }));
        EXPECT_EQ(store->unreadCount(kStranger), 0) << windowOpen;
        EXPECT_EQ(store->unreadCounts().count(kStranger), 0u) << windowOpen;
        EXPECT_EQ(store->badgeCount(), before + 1) << "Eve's line alone";
    }
}

// A friend without stored lines opens on an empty list and one 12-byte request; the answer
// fills it; reopened, the stored lines show without a request. -1 or a stranger opens nothing.
TEST_F(FriendChatTest, AFriendsLinesAreAskedForOnce) {
    store->openChat(SocialStore::kNoPlayer);
    store->openChat(99);
    EXPECT_EQ(chat(), nullptr);

    ASSERT_NE(openWith(kBob, {}), nullptr);
    EXPECT_TRUE(bubbles().empty());
    std::vector<Bytes> asked = requestsNamed("NET_SIC_get_chat_msg", 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size(), 12u);
    EXPECT_EQ(u32(asked[0], 8), kBob);
    deliver({ls::chats({{kBob, kOwnId, 0, 90, "his"}})});
    EXPECT_EQ(bubbles().size(), 1u);
    deliver({ls::chats({{kEve, kOwnId, 0, 90, "hers"}})});
    EXPECT_EQ(bubbles().size(), 1u) << "another friend's answer shows nothing again";

    chat()->onClose(nullptr, 0);
    store->openChat(kBob);
    EXPECT_EQ(bubbles().size(), 1u);
    store->requestMessages();  // marks the end of what was sent
    ASSERT_EQ(requestsNamed("NET_SIC_get_message_data", 1).size(), 1u);
    EXPECT_EQ(requestsNamed("NET_SIC_get_chat_msg", 1).size(), 1u);
}

// A typed line goes as NET_SIC_send_chat_msg {friend, 1, text} and shows at once as the
// player's bubble at the server's time; the box empties.
TEST_F(FriendChatTest, ATypedLineIsSentAndShownAtOnce) {
    ASSERT_NE(openWith(kBob, {}), nullptr);
    typeAndReturn("hello");
    const std::vector<FriendChatText*> rows = bubbles();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(dynamic_cast<FriendChatTextTwo*>(rows[0]), nullptr);
    EXPECT_STREQ(rows[0]->time()->getString(), "12:30");
    EXPECT_EQ(chat()->textBox()->realText(), "");
    ASSERT_FALSE(store->messagesOf(kBob).empty());
    EXPECT_EQ(store->messagesOf(kBob).back().time, now);
    const std::vector<Bytes> sent = requestsNamed("NET_SIC_send_chat_msg", 1);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 18u);
    EXPECT_EQ(u32(sent[0], 8), kBob);
    EXPECT_EQ(sent[0][12], 1);
    EXPECT_EQ(std::string(sent[0].begin() + 13, sent[0].end()), "hello");
}

// The box is as wide as its text: the cursor follows the text's end, and only a text wider
// than the bar shifts the box left to keep the end in view.
TEST_F(FriendChatTest, TheCursorFollowsTheTypedText) {
    writeImage("layout/layoutpic/c_guangbiao.png", 2, 20, kRed);
    ASSERT_NE(openWith(kBob, {}), nullptr);
    CursorTextBox* box = chat()->textBox();
    ASSERT_NE(box->cursor(), nullptr);
    const float bar = box->getParent()->getContentSize().width;
    box->beginInput();
    struct Case {
        std::string typed;
        bool wider;
    };
    const Case cases[] = {{"hi", false}, {std::string(60, 'w'), true}};
    for (const Case& c : cases) {
        box->setText("");
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(c.typed.data(),
                                                                static_cast<int>(c.typed.size()));
        frames->step();
        const float w = box->getContentSize().width;
        EXPECT_GT(w, 0) << c.typed;
        EXPECT_EQ(w > bar, c.wider) << c.typed;
        EXPECT_FLOAT_EQ(box->cursor()->getPositionX(), w) << "at the text's end";
        EXPECT_FLOAT_EQ(box->getPositionX(), c.wider ? bar - w : 0) << c.typed;
    }
}

// The send rules: 200 bytes go as 213; 201 bytes or a forbidden word are refused with
// "chat_ban", nothing sent or kept; 101 characters are refused with "input_reach_max" and
// kept in the box; an empty box says "input_is_null". Not connected, nothing changes.
TEST_F(FriendChatTest, LinesFollowTheSendRules) {
    FreindChatLayer* window = openWith(kBob, {});
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->send(std::string(201, 'a'), kBob, 1));
    EXPECT_STREQ(cueLabel->getString(), "chat_ban");
    EXPECT_FALSE(window->send("so badword", kBob, 1));
    EXPECT_TRUE(store->messagesOf(kBob).empty());
    EXPECT_TRUE(bubbles().empty());
    EXPECT_TRUE(window->send(std::string(200, 'b'), kBob, 1));
    const std::vector<Bytes> sent = requestsNamed("NET_SIC_send_chat_msg", 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 213u);

    const std::string long101 = std::string(100, 'c') + "\xE4\xBD\xA0";
    window->textBox()->setText(long101);
    window->onSendInput();
    EXPECT_STREQ(cueLabel->getString(), "input_reach_max");
    EXPECT_EQ(window->textBox()->realText(), long101);
    frames->step();  // a cue a frame
    window->textBox()->setText("");
    window->onSendInput();
    EXPECT_STREQ(cueLabel->getString(), "input_is_null");

    SimpleNetSession::instance()->close();
    EXPECT_FALSE(window->send("lost", kBob, 1));
    EXPECT_EQ(store->messagesOf(kBob).size(), 1u);
    EXPECT_EQ(bubbles().size(), 1u);
}

// The bar rises by the keyboard's top, not its width, and comes back when it hides; hidden,
// the window still follows the keyboard.
TEST_F(FriendChatTest, TheInputRisesByTheKeyboardsTop) {
    FreindChatLayer* window = openWith(kBob, {});
    ASSERT_NE(window, nullptr);
    window->onClose(nullptr, 0);
    const CCPoint saved = window->inputRoot()->getPosition();
    CCIMEKeyboardNotificationInfo info;
    info.end = CCRect(0, 20, 960, 300);
    info.duration = 0.1f;
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    frames->step(20);
    EXPECT_FLOAT_EQ(window->inputRoot()->getPositionY(), saved.y + 320);
    EXPECT_FLOAT_EQ(window->inputRoot()->getPositionX(), saved.x);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    frames->step(20);
    EXPECT_FLOAT_EQ(window->inputRoot()->getPositionY(), saved.y);
}

// A bubble layout that cannot be read skips its line; the window stays usable.
TEST_F(FriendChatTest, AnUnreadableBubbleSkipsItsLine) {
    resources.write("layout/common/patchat_huihooter.ccbi", "broken");
    FreindChatLayer* window =
        openWith(kBob, {line(kOwnId, kBob, "mine"), line(kBob, kOwnId, "his")});
    ASSERT_NE(window, nullptr);
    const std::vector<FriendChatText*> rows = bubbles();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0]->text()->getString(), "his");
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 190);
}

// Lines the server leaves unanswered are no longer awaited after the time-out, and the
// silent server is taken for a lost connection.
TEST_F(FriendChatTest, LinesLeftUnansweredAreAwaitedUntilTheTimeOut) {
    ASSERT_NE(openWith(kBob, {}), nullptr);
    ASSERT_EQ(requestsNamed("NET_SIC_get_chat_msg", 1).size(), 1u);
    EXPECT_EQ(store->pendingChatFriend(), kBob);
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_EQ(store->pendingChatFriend(), kBob);
    EXPECT_TRUE(SimpleNetSession::instance()->client().isConnected());
    frames->stepBy(1);
    EXPECT_EQ(store->pendingChatFriend(), SocialStore::kNoPlayer);
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected());
}
