#include "game/social/FreindChatLayer.h"
#include "game/social/FriendButton.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/FriendMenuLayer.h"
#include "game/ui/CommonMsgbox.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr uint32_t kFriendRowsEve = 7, kAnn = 8, kCid = 9;

template <class Row>
std::vector<Row*> friendRowsRowsOf(CCScrollView* list) {
    std::vector<Row*> rows;
    if (CCArray* children = list->getContainer()->getChildren())
        for (CCObject* child : *children) rows.push_back(static_cast<Row*>(child));
    return rows;
}

}  // namespace

// The panel's friend list with Bob (2 unread), Eve (none), Ann and Cid, shown on the friend page,
// scrolled to its top: Eve's row, the second, lies whole in the list's view (0 to 300 in the
// test panel), where a tap opens the menu, and begins at the screen's left edge.
class FriendRowsTest : public SocialPanelTest {
protected:
    void SetUp() override {
        SocialPanelTest::SetUp();
        panel = open();
        ASSERT_NE(panel, nullptr);
        deliver({ls::friendList({kBob, kFriendRowsEve, kAnn, kCid}), ls::unread(0, {{kBob, 2}}),
                 ls::friendSigns({{kBob, "Bob", 3, 3, 2, 1, "hey"},
                                  {kFriendRowsEve, "Eve", 1, 1, 1, 0, ""},
                                  {kAnn, "Ann", 1, 1, 1, 0, ""},
                                  {kCid, "Cid", 1, 1, 1, 0, ""}})});
        panel->onFriend(nullptr, 0);
        frames->step();
        rows = friendRowsRowsOf<FriendButton>(panel->friendList());
        ASSERT_EQ(rows.size(), 4u);
        CCNode* page = panel->friendList()->getParent();
        page->setPositionX(page->getPositionX() - on(rows[0], 0).x);
        ASSERT_GE(on(rows[1], 0).y - 55, 0);
        ASSERT_LE(on(rows[1], 0).y + 55, 300);
    }
    // A point in the middle of the row, dx right of its left edge.
    static CCPoint on(CCNode* row, float dx) { return row->convertToWorldSpace(CCPoint(dx, 55)); }
    void drag(const CCPoint& from, const CCPoint& to) {
        touches->down(1, from);
        touches->moveTo(1, to);
        touches->up(1, to);
        frames->step();
    }
    FriendMenuLayer* menu() const {
        return dynamic_cast<FriendMenuLayer*>(findPopup("FriendMenuLayer", root));
    }
    // The message box open under the root (the box's tag is its caller's).
    CommonMsgbox* box() const {
        for (CCObject* child : *root->getChildren())
            if (auto* open = dynamic_cast<CommonMsgbox*>(child)) return open;
        return nullptr;
    }
    FreindChatLayer* chat() const {
        return dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", root));
    }

    SocialMainLayer* panel = nullptr;
    std::vector<FriendButton*> rows;
};

// A friend row shows its record and its unread badge: 2 shows "2", none hides the badge. An
// id without a record keeps the layout's texts.
TEST_F(FriendRowsTest, AFriendRowShowsItsRecordAndBadge) {
    EXPECT_STREQ(rows[0]->name()->getString(), "Bob");
    EXPECT_STREQ(rows[0]->sign()->getString(), "hey");
    EXPECT_TRUE(rows[0]->badge()->isVisible());
    EXPECT_STREQ(rows[0]->badgeNumber()->getString(), "2");
    EXPECT_FALSE(rows[1]->badge()->isVisible());
    EXPECT_FALSE(rows[1]->badgeNumber()->isVisible());
    store->setUnread(kFriendRowsEve, 0, 1);
    EXPECT_TRUE(rows[1]->badgeNumber()->isVisible());
    EXPECT_STREQ(rows[1]->badgeNumber()->getString(), "1");

    rows[1]->setFriend(99);
    EXPECT_STREQ(rows[1]->name()->getString(), "Eve") << "no record: the texts stay";
    EXPECT_FALSE(rows[1]->deleteNode()->isVisible());
}

// A drag across reveals the delete node, one up or down does not, nor one that starts at x = 0.
// With it shown, a tap on the row only hides it; the next tap opens the menu beside the finger.
TEST_F(FriendRowsTest, ASwipeAcrossRevealsDeleteAndATapHidesIt) {
    FriendButton* row = rows[1];
    ASSERT_FLOAT_EQ(on(row, 0).x, 0) << "the row starts at the screen's edge";
    drag(on(row, 100), on(row, 110) + CCPoint(0, 40));
    EXPECT_FALSE(row->deleteNode()->isVisible()) << "vertical";
    drag(on(row, 0), on(row, 200));
    EXPECT_FALSE(row->deleteNode()->isVisible()) << "from x = 0";
    drag(on(row, 100), on(row, 200));
    EXPECT_TRUE(row->deleteNode()->isVisible());

    touches->tap(1, on(row, 100));
    frames->step();
    EXPECT_FALSE(row->deleteNode()->isVisible());
    EXPECT_EQ(menu(), nullptr) << "the tap only hid the delete node";

    const CCPoint at = on(row, 100);
    touches->tap(1, at);
    frames->step();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->friendId(), kFriendRowsEve);
    EXPECT_EQ(menu()->getZOrder(), FriendMenuLayer::kMenuZ);
    EXPECT_EQ(menu()->getOpacity(), 0) << "undimmed";
}

// A touch that ends off the row changes nothing, even after a move; the next tap is a tap. A tap
// on one's own row opens no menu.
TEST_F(FriendRowsTest, ATouchEndingOffTheRowChangesNothing) {
    FriendButton* row = rows[1];
    touches->down(1, on(row, 100));
    touches->moveTo(1, on(row, 300));
    touches->up(1, on(row, 300) + CCPoint(0, 200));
    frames->step();
    EXPECT_FALSE(row->deleteNode()->isVisible());
    EXPECT_EQ(menu(), nullptr);
    touches->tap(1, on(row, 100));
    frames->step();
    ASSERT_NE(menu(), nullptr);
    menu()->close();

    row->setFriend(kOwnId);
    touches->tap(1, on(row, 100));
    frames->step();
    EXPECT_EQ(menu(), nullptr) << "one's own row";
}

// "onClickedMinus" asks with the friend's name in the box of tag 1000; its OK deletes the friend
// and sends the 12-byte request. Another box of the tag, or a cancelled one, deletes nobody.
TEST_F(FriendRowsTest, DeletingAFriendGoesThroughItsOwnBox) {
    rows[0]->onClickedMinus(nullptr, 0);
    EXPECT_EQ(box(), nullptr) << "the delete node was hidden";

    drag(on(rows[0], 100), on(rows[0], 200));
    rows[0]->onClickedMinus(nullptr, 0);
    EXPECT_FALSE(rows[0]->deleteNode()->isVisible());
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getTag(), SocialStore::kDeleteFriendTag);
    box()->onClickedCancel(nullptr, 0);
    EXPECT_TRUE(store->isFriend(kBob));

    store->confirmDeleteFriend(kBob);
    CommonMsgbox* other = CommonMsgbox::show(root, SocialStore::kDeleteFriendTag, "x", "y");
    ASSERT_NE(other, nullptr);
    other->onClickedOK(nullptr, 0);
    EXPECT_TRUE(store->isFriend(kBob)) << "another box's OK";
    ASSERT_NE(box(), nullptr);
    box()->onClickedOK(nullptr, 0);
    EXPECT_TRUE(store->isFriend(kBob)) << "the answer already came";

    store->confirmDeleteFriend(99);
    EXPECT_EQ(box(), nullptr) << "no record, no box";
    store->confirmDeleteFriend(kBob);
    ASSERT_NE(box(), nullptr);
    box()->onClickedOK(nullptr, 0);
    EXPECT_FALSE(store->isFriend(kBob));
    EXPECT_STREQ(cueLabel->getString(), "Bob deleted");
    const std::vector<Bytes> sent = requestsNamed("NET_SIC_delete_friend", 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 12u);
    EXPECT_EQ(u32(sent[0], 8), kBob);
}

// The box fills the name into its text only: a text without the one placeholder is shown as it
// stands.
TEST_F(FriendRowsTest, TheDeleteBoxFillsOnlyTheName) {
    store->addFriend(30, "%n%s", ShownHero{}, "");
    store->confirmDeleteFriend(30);
    ASSERT_NE(box(), nullptr);
    EXPECT_STREQ(box()->textLabel()->getString(), "Delete %n%s?");
}

// Not connected, an OK deletes nothing: the friend stays and no cue shows.
TEST_F(FriendRowsTest, ADeletionThatCannotBeSentChangesNothing) {
    store->confirmDeleteFriend(kBob);
    SimpleNetSession::instance()->close();
    ASSERT_NE(box(), nullptr);
    box()->onClickedOK(nullptr, 0);
    EXPECT_TRUE(store->isFriend(kBob));
    EXPECT_STRNE(cueLabel->getString(), "Bob deleted");
    EXPECT_EQ(friendRowsRowsOf<FriendButton>(panel->friendList()).size(), 4u);
}

// Conversation rows: a tap opens the chat and zeroes the count; a swipe reveals delete only on
// a notice row; a notice's type gives its state text, type 5 none.
TEST_F(FriendRowsTest, ConversationRowsOpenTheChatOrRevealDelete) {
    deliver({ls::messageData({{20, "Ann", 2, 1, 10}, {21, "Cid", 4, 0, 11}})});
    panel->onChat(nullptr, 0);
    frames->step();
    std::vector<FriendInfoButton*> list =
        friendRowsRowsOf<FriendInfoButton>(panel->conversationList());
    ASSERT_EQ(list.size(), 3u);
    FriendInfoButton* bob = list[0];
    FriendInfoButton* ann = list[1];
    EXPECT_STREQ(bob->badgeNumber()->getString(), "2");
    EXPECT_STREQ(ann->sign()->getString(), "accepted");
    EXPECT_STREQ(list[2]->sign()->getString(), "left");
    EXPECT_FALSE(ann->badge()->isVisible());

    const auto at = [](CCNode* row) { return row->convertToWorldSpace(CCPoint(100, 55)); };
    drag(at(bob), at(bob) + CCPoint(100, 0));
    EXPECT_FALSE(bob->deleteNode()->isVisible()) << "a conversation is not deletable";
    drag(at(ann), at(ann) + CCPoint(100, 0));
    EXPECT_TRUE(ann->deleteNode()->isVisible());
    drag(at(ann), at(ann) + CCPoint(0, 30));
    EXPECT_TRUE(ann->deleteNode()->isVisible()) << "a vertical drag leaves it";

    touches->tap(1, at(bob));
    frames->step();
    ASSERT_NE(chat(), nullptr);
    EXPECT_EQ(chat()->friendId(), kBob);
    EXPECT_EQ(store->unreadCount(kBob), 0);
    EXPECT_FALSE(panel->isVisible());

    FriendInfoButton::Entry entry;
    entry.playerId = 30;
    entry.kind = 5;
    entry.text = "ignored";
    list[2]->setEntry(entry);
    EXPECT_STREQ(list[2]->sign()->getString(), "");
}

// A last message longer than the row's room keeps to its one line: cut at a character, it ends
// in an ellipsis before the badge, in English as in Chinese; the entry keeps the whole text and
// a short message shows whole. The room is the layout's: from x 100 to the badge at 455, less 8.
TEST_F(FriendRowsTest, ALongLastMessageIsCutBeforeTheBadge) {
    panel->onChat(nullptr, 0);
    frames->step();
    std::vector<FriendInfoButton*> list =
        friendRowsRowsOf<FriendInfoButton>(panel->conversationList());
    ASSERT_EQ(list.size(), 1u);
    FriendInfoButton* row = list[0];
    std::string english, chinese;
    for (int i = 0; i < 12; ++i) english += "Shall we raid the goblins tonight? ";
    for (int i = 0; i < 30; ++i) chinese += "今晚一起去打哥布林吧";
    const std::string ellipsis = "\u2026";
    for (const std::string& text : {english, chinese}) {
        FriendInfoButton::Entry entry = row->entry();
        entry.text = text;
        entry.hasLastMessage = true;
        row->setEntry(entry);
        const std::string shown = row->sign()->getString();
        ASSERT_GT(shown.size(), ellipsis.size()) << text;
        EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
        EXPECT_EQ(text.compare(0, shown.size() - ellipsis.size(), shown, 0,
                               shown.size() - ellipsis.size()),
                  0)
            << shown;
        const CCRect sign = row->sign()->boundingBox();
        EXPECT_LE(sign.getMaxX(), 455 - 8) << shown;
        EXPECT_GT(sign.getMaxX(), 455 - 8 - 40) << "the room is used: " << shown;
        EXPECT_EQ(row->entry().text, text);
    }
    FriendInfoButton::Entry entry = row->entry();
    entry.text = "hi";
    row->setEntry(entry);
    EXPECT_STREQ(row->sign()->getString(), "hi");
}

// "click_delete" marks the first of two notices of one player and time, and tells the server;
// a notice that matches nothing is still deleted on the server.
TEST_F(FriendRowsTest, DeletingANoticeMarksOnlyTheFirstOfTwins) {
    deliver({ls::messageData({{20, "Ann", 2, 1, 10}, {20, "Ann", 2, 1, 10}})});
    store->markMessage(20, tagDWORDTime::fromValue(10), 1, 0);
    ASSERT_EQ(store->serverMessages().size(), 2u);
    EXPECT_EQ(store->serverMessages()[0].deleted, 1);
    EXPECT_EQ(store->serverMessages()[1].deleted, 0);
    store->markMessage(20, tagDWORDTime::fromValue(99), 1, 0);
    const std::vector<Bytes> sent = requestsNamed("NET_SIC_delete_message", 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 12u);
    EXPECT_EQ(u32(sent[0], 8), 10u);
    EXPECT_EQ(u32(sent[1], 8), 99u);
    EXPECT_EQ(friendRowsRowsOf<FriendInfoButton>(panel->conversationList()).size(), 2u)
        << "Bob's conversation and the unmarked twin";

    SimpleNetSession::instance()->close();
    store->markMessage(20, tagDWORDTime::fromValue(10), 1, 0);
    EXPECT_EQ(store->serverMessages()[1].deleted, 0) << "not sent, not marked";
}
