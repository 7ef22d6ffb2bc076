#include "engine/extension/CCControlButton.h"
#include "game/social/NewFriendButton.h"
#include "game/social/NewFriendLayer.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr uint32_t kNewFriendLayerAnn = 30, kDan = 32, kNewFriendLayerEve = 33, kFay = 34,
                   kGus = 40;

std::vector<NewFriendButton*> newFriendLayerRowsOf(NewFriendLayer* list) {
    std::vector<NewFriendButton*> rows;
    if (CCArray* children = list->list()->getContainer()->getChildren())
        for (CCObject* child : *children) rows.push_back(static_cast<NewFriendButton*>(child));
    return rows;
}

}  // namespace

// Five notices of which four are requests, Fay's deleted, and the request list opened from the
// panel over the test's own layouts: a 500 x 400 list of 500 x 110 rows.
class RequestListTest : public SocialPanelTest {
protected:
    void SetUp() override {
        SocialPanelTest::SetUp();
        writeLayout(NewFriendLayer::kLayout, friend_layouts::requestList());
        writeLayout(NewFriendButton::kLayout, friend_layouts::requestRow());
        panel = open();
        ASSERT_NE(panel, nullptr);
        deliver({ls::messageData({{kNewFriendLayerAnn, "Ann", 1, 1, 100},
                                  {31, "Cid", 2, 1, 101},
                                  {kDan, "Dan", 1, 3, 102},
                                  {kNewFriendLayerEve, "Eve", 1, 0, 103},
                                  {kFay, "Fay", 1, 1, 104}})});
        store->markMessage(kFay, tagDWORDTime::fromValue(104), 1, 0);
        panel->onNewFriend(nullptr, 0);
        frames->step();
        list = dynamic_cast<NewFriendLayer*>(findPopup("NewFriendLayer", root));
        ASSERT_NE(list, nullptr);
    }
    NewFriendButton* rowOf(uint32_t id) const {
        for (NewFriendButton* row : newFriendLayerRowsOf(list))
            if (row->requesterId() == id) return row;
        return nullptr;
    }
    static CCPoint centreOf(CCNode* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static CCControlButton* buttonIn(CCNode* node) {
        return static_cast<CCControlButton*>(node->getChildren()->objectAtIndex(0));
    }
    void tap(const CCPoint& at) {
        touches->tap(1, at);
        frames->step();
    }

    SocialMainLayer* panel = nullptr;
    NewFriendLayer* list = nullptr;
};

// The requests neither deleted nor of another kind, in store order: content at least 345 high,
// lower edges 115, 230 and 345 below its top. The panel hid behind the list.
TEST_F(RequestListTest, TheRequestsRunDownFromTheTop) {
    const std::vector<NewFriendButton*> rows = newFriendLayerRowsOf(list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(panel->isVisible());
    const float height = list->list()->getContainer()->getContentSize().height;
    EXPECT_GE(height, 345);
    const uint32_t ids[] = {kNewFriendLayerAnn, kDan, kNewFriendLayerEve};
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k]->requesterId(), ids[k]);
        EXPECT_FLOAT_EQ(rows[k]->getPositionY(), height - 115.0f * static_cast<float>(k + 1));
        EXPECT_TRUE(rows[k]->addNode()->isVisible());
        EXPECT_FALSE(rows[k]->deleteNode()->isVisible());
    }
    EXPECT_STREQ(rows[1]->name()->getString(), "Dan");
    EXPECT_STREQ(rows[2]->name()->getString(), "Eve") << "type 0: hero 1";
}

// "click_add" sends the 20-byte answer {id, time, 1}, makes the requester a friend and keeps his
// row without its add button and text. From a friend already held: the cue, nothing sent, and
// the request marked all the same. An answer that cannot be sent marks nothing.
TEST_F(RequestListTest, AcceptingAnswersTheRequestAndMakesAFriend) {
    tap(centreOf(buttonIn(rowOf(kDan)->addNode())));
    std::vector<Bytes> sent = sentNamed("NET_SIC_add_friend_result");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 20u);
    EXPECT_EQ(u32(sent[0], 8), kDan);
    EXPECT_EQ(u32(sent[0], 12), 102u);
    EXPECT_EQ(u32(sent[0], 16), 1u);
    EXPECT_TRUE(store->isFriend(kDan));
    ASSERT_EQ(newFriendLayerRowsOf(list).size(), 3u);
    EXPECT_FALSE(rowOf(kDan)->addNode()->isVisible());
    EXPECT_FALSE(rowOf(kDan)->sign()->isVisible());
    EXPECT_TRUE(rowOf(kNewFriendLayerAnn)->addNode()->isVisible());

    deliver({ls::friendList({kNewFriendLayerAnn, kDan})});
    tap(centreOf(buttonIn(rowOf(kNewFriendLayerAnn)->addNode())));
    EXPECT_STREQ(cueLabel->getString(), "you_have_this_friend");
    EXPECT_EQ(sentNamed("NET_SIC_add_friend_result").size(), 1u) << "nothing more sent";
    EXPECT_FALSE(rowOf(kNewFriendLayerAnn)->addNode()->isVisible()) << "marked all the same";
    EXPECT_EQ(std::count(store->friendIds().begin(), store->friendIds().end(), kNewFriendLayerAnn),
              1);

    SimpleNetSession::instance()->close();
    tap(centreOf(buttonIn(rowOf(kNewFriendLayerEve)->addNode())));
    EXPECT_FALSE(store->isFriend(kNewFriendLayerEve));
    EXPECT_TRUE(rowOf(kNewFriendLayerEve)->addNode()->isVisible());
    EXPECT_EQ(store->serverMessages()[3].accepted, 0);
}

// A swipe across reveals the delete button; "click_delete" sends the 12-byte deletion with the
// request's time and the row goes at once. A tap on a row only hides its delete button.
TEST_F(RequestListTest, DeletingARequestRemovesItsRow) {
    NewFriendButton* row = rowOf(kNewFriendLayerAnn);
    const CCPoint from = row->convertToWorldSpace(CCPoint(100, 55));
    touches->down(1, from);
    touches->moveTo(1, from + CCPoint(100, 0));
    touches->up(1, from + CCPoint(100, 0));
    frames->step();
    ASSERT_TRUE(row->deleteNode()->isVisible());
    tap(from);
    EXPECT_FALSE(row->deleteNode()->isVisible()) << "a tap hides it";
    touches->down(1, from);
    touches->moveTo(1, from + CCPoint(100, 0));
    touches->up(1, from + CCPoint(100, 0));
    frames->step();
    ASSERT_TRUE(row->deleteNode()->isVisible());

    tap(centreOf(buttonIn(row->deleteNode())));
    const std::vector<Bytes> sent = sentNamed("NET_SIC_delete_message");
    ASSERT_EQ(sent.size(), 2u) << "Fay's in the set-up, then Ann's";
    ASSERT_EQ(sent[1].size(), 12u);
    EXPECT_EQ(u32(sent[1], 8), 100u);
    ASSERT_EQ(newFriendLayerRowsOf(list).size(), 2u);
    EXPECT_EQ(rowOf(kNewFriendLayerAnn), nullptr);
}

// The list claims every touch: a tap off the rows changes nothing and does not close it.
TEST_F(RequestListTest, ATapOffTheRowsKeepsTheList) {
    tap(CCPoint(20, 20));
    EXPECT_EQ(findPopup("NewFriendLayer", root), list);
    EXPECT_EQ(newFriendLayerRowsOf(list).size(), 3u);
    EXPECT_FALSE(panel->isVisible());
}

// A request pushed while the list is open rebuilds it and the panel's badge.
TEST_F(RequestListTest, APushedRequestRebuildsTheListAndTheBadge) {
    ASSERT_TRUE(server.sendFrame({ls::addFriendMessage({kGus, "Gus", 1, 1, 105})}));
    ASSERT_TRUE(frames->stepUntil([&] { return newFriendLayerRowsOf(list).size() == 4; }));
    EXPECT_EQ(newFriendLayerRowsOf(list)[3]->requesterId(), kGus);
    EXPECT_TRUE(panel->requestBadge()->isVisible());
    EXPECT_STREQ(panel->requestBadge()->getString(), "4");
}

// Home and close both close the list and show the panel again.
TEST_F(RequestListTest, HomeAndCloseShowThePanelAgain) {
    for (const float x : {800.0f, 900.0f}) {
        if (!list) {
            panel->onNewFriend(nullptr, 0);
            frames->step();
            list = dynamic_cast<NewFriendLayer*>(findPopup("NewFriendLayer", root));
            ASSERT_NE(list, nullptr);
        }
        CCControlButton* button = nullptr;
        for (CCObject* child : *list->getChildren()) {
            auto* control = dynamic_cast<CCControlButton*>(child);
            if (control && control->getPositionX() == x) button = control;
        }
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        EXPECT_EQ(findPopup("NewFriendLayer", root), nullptr) << x;
        EXPECT_TRUE(panel->isVisible()) << x;
        list = nullptr;
    }
}
