#include "game/social/FriendButton.h"
#include "game/social/FriendGroupButton.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/NewFriendButton.h"
#include "game/social/NewFriendLayer.h"
#include "game/social/formatChatTime.h"
#include "game/ui/showSocialCue.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr uint32_t kFirstPlayer = 100;

// The server's bytes straight into the dispatcher, within the frame under way.
void dispatchNow(const Bytes& message) {
    NetDispatcher::instance()->dispatch(message.data(), static_cast<uint32_t>(message.size()), 0);
}

// Notices of the kind from count players, one each, at times 1, 2, ...
std::vector<Bytes> noticesOf(uint32_t kind, uint32_t count) {
    std::vector<Bytes> all;
    for (uint32_t i = 0; i < count; ++i)
        all.push_back(
            ls::addFriendMessage({kFirstPlayer + i, "P" + std::to_string(i), kind, 1, i + 1}));
    return all;
}

template <class Row>
Row* rowAt(CCScrollView* list, unsigned i) {
    return static_cast<Row*>(list->getContainer()->getChildren()->objectAtIndex(i));
}

size_t rowCount(CCScrollView* list) {
    return list->getContainer()->getChildrenCount();
}

}  // namespace

// Notices that add rows to a shown list add those rows alone at the panel's next update (an
// acceptance its friend and its notice), the other rows staying the same objects where they
// stand from the top; a deletion takes the friend's row at once and lists its notice. Notices
// of a frame that would overfill a list rebuild it once. A hidden panel, or a list that was
// never made, waits to be rebuilt once when it shows.
TEST_F(SocialPanelTest, NoticesChangeOnlyTheirRowsOfAShownList) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    deliver({ls::friendList({kBob}), ls::friendSigns({{kBob, "Bob", 3, 2, 1, 0, ""}})});
    frames->step();
    ASSERT_EQ(rowCount(panel->friendList()), 1u);
    CCNode* bobRow = rowAt<CCNode>(panel->friendList(), 0);
    bobRow->retain();
    const float pitch = bobRow->getContentSize().height + SocialMainLayer::kRowGap;
    const auto fromTop = [](CCScrollView* list, CCNode* row) {
        return list->getContentSize().height - row->getPositionY();
    };
    const float bobFromTop = fromTop(panel->friendList(), bobRow);

    const std::vector<Bytes> accepted = noticesOf(ServerMessage::kAccepted, 5);
    dispatchNow(accepted[0]);
    frames->step();
    ASSERT_EQ(rowCount(panel->conversationList()), 1u);
    CCNode* firstNotice = rowAt<CCNode>(panel->conversationList(), 0);
    for (size_t i = 1; i < accepted.size(); ++i) dispatchNow(accepted[i]);
    EXPECT_EQ(store->friendIds().size(), 6u);
    EXPECT_EQ(rowCount(panel->friendList()), 2u) << "no row made per notice";
    frames->step();
    ASSERT_EQ(rowCount(panel->friendList()), 6u) << "one row each, at the update";
    EXPECT_EQ(rowAt<CCNode>(panel->friendList(), 0), bobRow) << "the others stay";
    EXPECT_FLOAT_EQ(fromTop(panel->friendList(), bobRow), bobFromTop);
    EXPECT_EQ(rowAt<FriendButton>(panel->friendList(), 5)->friendId(), kFirstPlayer + 4);
    EXPECT_FLOAT_EQ(fromTop(panel->friendList(), rowAt<CCNode>(panel->friendList(), 5)),
                    bobFromTop + 5 * pitch);
    ASSERT_EQ(rowCount(panel->conversationList()), 5u);
    EXPECT_EQ(rowAt<CCNode>(panel->conversationList(), 0), firstNotice);
    EXPECT_EQ(rowAt<FriendInfoButton>(panel->conversationList(), 4)->entry().playerId,
              kFirstPlayer + 4);
    EXPECT_STREQ(panel->friendCountOnline()->getString(), "6 online");

    dispatchNow(ls::addFriendMessage({kFirstPlayer + 1, "P1", ServerMessage::kDeleted, 3, 99}));
    ASSERT_EQ(rowCount(panel->friendList()), 5u);
    EXPECT_EQ(rowAt<CCNode>(panel->friendList(), 0), bobRow);
    EXPECT_EQ(rowAt<FriendButton>(panel->friendList(), 2)->friendId(), kFirstPlayer + 2)
        << "the rows below moved up";
    EXPECT_FLOAT_EQ(fromTop(panel->friendList(), rowAt<CCNode>(panel->friendList(), 2)),
                    bobFromTop + 2 * pitch);
    frames->step();
    EXPECT_EQ(rowCount(panel->conversationList()), 6u);
    EXPECT_EQ(rowAt<CCNode>(panel->conversationList(), 0), firstNotice);

    // More than a list holds: each list is made again, once, with its first friends.
    const size_t most = SocialMainLayer::kMaxRows;
    for (uint32_t i = 0; i < most; ++i)
        dispatchNow(ls::addFriendMessage(
            {kFirstPlayer + 10 + i, "Q", ServerMessage::kAccepted, 1, 200 + i}));
    frames->step();
    ASSERT_EQ(rowCount(panel->friendList()), most);
    EXPECT_NE(rowAt<CCNode>(panel->friendList(), 0), bobRow) << "rebuilt";
    EXPECT_EQ(rowAt<FriendButton>(panel->friendList(), 0)->friendId(), kBob);
    EXPECT_EQ(rowCount(panel->conversationList()), most);
    bobRow->release();

    panel->onClose(nullptr, 0);
    deliver({ls::addFriendMessage({kBob, "Bob", ServerMessage::kDeleted, 3, 100})});
    frames->step();
    EXPECT_EQ(rowCount(panel->friendList()), most) << "hidden, it waits";
    store->showMainPanel();
    frames->step();
    EXPECT_EQ(rowCount(panel->friendList()), most);
    EXPECT_EQ(rowAt<FriendButton>(panel->friendList(), 0)->friendId(), kFirstPlayer);
    EXPECT_EQ(rowCount(panel->conversationList()), most);
}

// Each list makes at most kMaxRows rows: the first friends (the count names them all), the
// newest notices, the newest circle entries. The store keeps the newest notices of a list.
TEST_F(SocialPanelTest, ListsMakeAtMostTheirRowCap) {
    const size_t most = SocialMainLayer::kMaxRows;
    std::vector<uint32_t> friends;
    std::vector<ls::Circle> circle;
    for (uint32_t i = 0; i < most + 10; ++i) {
        friends.push_back(kFirstPlayer + i);
        circle.push_back({kFirstPlayer, 1, {0, 0, 0}, i + 1});
    }
    std::vector<ls::Notice> notices;
    const auto stored = static_cast<uint32_t>(SocialStore::kMaxServerMessages);
    for (uint32_t i = 0; i < stored + 100; ++i)
        notices.push_back({kFirstPlayer + i, "P", ServerMessage::kRefused, 1, i + 1});
    deliver({ls::friendList(friends), ls::messageData(notices)});
    ASSERT_EQ(store->serverMessages().size(), SocialStore::kMaxServerMessages);
    EXPECT_EQ(store->serverMessages().front().time.value(), 101u) << "the newest are kept";

    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    panel->rebuildFriendList();
    ASSERT_EQ(rowCount(panel->friendList()), most);
    EXPECT_EQ(rowAt<FriendButton>(panel->friendList(), 0)->friendId(), kFirstPlayer);
    EXPECT_STREQ(panel->friendCountOnline()->getString(), "60 online");
    ASSERT_EQ(rowCount(panel->conversationList()), most);
    EXPECT_EQ(rowAt<FriendInfoButton>(panel->conversationList(), 0)->entry().time.value(),
              stored + 100 - most + 1);
    EXPECT_EQ(rowAt<FriendInfoButton>(panel->conversationList(), most - 1)->entry().time.value(),
              stored + 100);

    panel->onClock(nullptr, 0);
    deliver({ls::circle(circle)});
    ASSERT_EQ(rowCount(panel->circleList()), most);
    EXPECT_EQ(rowAt<FriendGroupButton>(panel->circleList(), 0)->achieve()->getString(),
              formatChatTime(tagDWORDTime::fromValue(most + 10)));
}

// An acceptance by a friend already held adds nothing, nor does a notice stored already; past
// kMaxFriends an acceptance makes no friend, and the refusals write one line. Requests beyond
// kMaxServerMessages push out the oldest.
TEST_F(SocialPanelTest, RepeatedNoticesAddNothingAndTheStoreIsBounded) {
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    deliver({ls::friendList({kBob})});
    const ls::Notice again{30, "Ann", ServerMessage::kAccepted, 1, 10};
    deliver({ls::addFriendMessage({kBob, "Bob", ServerMessage::kAccepted, 1, 1}),
             ls::addFriendMessage({kBob, "Bob", ServerMessage::kAccepted, 1, 2}),
             ls::addFriendMessage(again), ls::addFriendMessage(again)});
    EXPECT_EQ(store->friendIds(), (std::vector<uint32_t>{kBob, 30}));
    ASSERT_EQ(store->serverMessages().size(), 1u);
    EXPECT_EQ(store->serverMessages()[0].playerId, 30u);
    frames->step();
    EXPECT_EQ(rowCount(panel->conversationList()), 1u);

    // The acceptances refused past the cap are logged once.
    testing::internal::CaptureStdout();
    deliver(
        noticesOf(ServerMessage::kAccepted, static_cast<uint32_t>(SocialStore::kMaxFriends + 20)));
    const std::string log = testing::internal::GetCapturedStdout();
    size_t refusals = 0;
    for (size_t at = log.find("are not added"); at != std::string::npos;
         at = log.find("are not added", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 1u) << log;
    EXPECT_EQ(store->friendIds().size(), SocialStore::kMaxFriends);
    EXPECT_FALSE(store->isFriend(kFirstPlayer + SocialStore::kMaxFriends - 2));
    EXPECT_EQ(store->serverMessages().size(), SocialStore::kMaxServerMessages);

    store->clear();
    deliver(noticesOf(ServerMessage::kRequest, 250));
    ASSERT_EQ(store->serverMessages().size(), SocialStore::kMaxServerMessages);
    EXPECT_EQ(store->serverMessages().front().playerId, kFirstPlayer + 50);
    EXPECT_STREQ(panel->requestBadge()->getString(), "200");
}

// Cues of one frame give the label one new text: the first at once, the last at the box's update
// in a frame after it.
TEST_F(SocialPanelTest, CuesOfOneFrameDrawTheLabelOnce) {
    for (const Bytes& notice : noticesOf(ServerMessage::kRequest, 3)) dispatchNow(notice);
    EXPECT_STREQ(cueLabel->getString(), "P0 asks");
    EXPECT_EQ(cueLabel->getOpacity(), 255);
    frames->step();
    EXPECT_STREQ(cueLabel->getString(), "P0 asks") << "the frame of the cues draws no other";
    frames->step();
    EXPECT_STREQ(cueLabel->getString(), "P2 asks");
    showSocialCue("later");
    EXPECT_STREQ(cueLabel->getString(), "later") << "a quiet frame shows a cue at once";
}

// A flood of requests with the request list open rebuilds it once, with its newest rows.
TEST_F(SocialPanelTest, TheOpenRequestListRebuildsOnceWithItsNewestRows) {
    writeLayout(NewFriendLayer::kLayout, friend_layouts::requestList());
    writeLayout(NewFriendButton::kLayout, friend_layouts::requestRow());
    SocialMainLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    panel->onNewFriend(nullptr, 0);
    frames->step();
    auto* list = dynamic_cast<NewFriendLayer*>(findPopup("NewFriendLayer", root));
    ASSERT_NE(list, nullptr);

    for (const Bytes& notice : noticesOf(ServerMessage::kRequest, 80)) dispatchNow(notice);
    EXPECT_EQ(rowCount(list->list()), 0u) << "nothing rebuilt per request";
    frames->step();
    const size_t most = SocialMainLayer::kMaxRows;
    ASSERT_EQ(rowCount(list->list()), most);
    EXPECT_EQ(rowAt<NewFriendButton>(list->list(), 0)->requesterId(), kFirstPlayer + 80 - most);
    EXPECT_EQ(rowAt<NewFriendButton>(list->list(), most - 1)->requesterId(), kFirstPlayer + 79);
}
