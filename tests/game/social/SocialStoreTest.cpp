#include "game/data/SocialStore.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <limits>

#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/f_filter_data.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/social/FreindChatLayer.h"
#include "game/social/socialStoreScreens.h"
#include "tests/game/social/SocialTest.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackSocial.h"

namespace ls = loopbacksocial;

namespace {

using social_test::kOwnId;
using social_test::u32;

}  // namespace

// The store over a real connection: the server's replies are written by the loopback server's
// social writers, delivered in frames and dispatched on stepped frames; the requests are read
// back byte for byte. The server's clock and the world chat's clock are set.
class SocialStoreTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        resources.write("config/ChatBan.xml", R"(<ChatBan><row ID="1" Name="badword"/></ChatBan>)");
        state.emplace();
        state->record().setU32At(PlayerRecord::kPlayerId, kOwnId);
        clock.emplace();
        clock->setLocalClock([] { return tagDWORDTime(2026, 3, 4, 5, 6, 7); });
        store.emplace();
        store->setScreens(socialStoreScreens());
        store->setMillisecondClock([this] { return nowMs; });
        connectGameSession(server.port());
        ASSERT_TRUE(server.waitForClient(5000));
    }
    void TearDown() override {
        SimpleNetSession::instance()->close();
        store.reset();
        clock.reset();
        state.reset();
        UITest::TearDown();
    }
    void deliver(const std::vector<Bytes>& messages) {
        ASSERT_TRUE(server.sendFrame(messages));
        delivered += messages.size();
        ASSERT_TRUE(frames->stepUntil([&] { return dispatched() >= delivered; }));
    }
    // How many of the social replies the dispatcher has handed on.
    size_t dispatched() const {
        size_t count = 0;
        for (const char* name :
             {"NET_SIS_get_chat_msg", "NET_SIS_get_friend", "NET_SIS_get_no_read_msg",
              "NET_SIS_get_friend_sign", "NET_SIS_get_friend_circle", "NET_SIS_get_message_data",
              "NET_SIS_get_last_chat_msg", "NET_SIS_world_msg", "NET_SIS_add_friend_message"})
            if (const NetHandlerEntry* e = NetDispatcher::instance()->findEntry(hashName(name)))
                count += static_cast<size_t>(e->received);
        return count - receivedAtStart;
    }
    // The requests after the first `from`, once count of them arrived.
    std::vector<Bytes> sent(size_t from, size_t count) {
        EXPECT_TRUE(server.waitForRequests(from + count, 5000));
        const std::vector<Bytes> all = server.requests();
        return std::vector<Bytes>(all.begin() + static_cast<long>(std::min(from, all.size())),
                                  all.end());
    }
    // Sends pending requests and gives the server time to see them: nothing more arrives.
    size_t settledRequests() {
        frames->step(3);
        return server.requests().size();
    }

    LoopbackGameServer server;
    std::optional<PlayerState> state;
    std::optional<ServerClock> clock;
    std::optional<SocialStore> store;
    uint32_t nowMs = 100000;
    size_t delivered = 0;
    size_t receivedAtStart = 0;
};

// Chats A, B, C of one reply are stored last to first; an empty text still takes one byte, so
// the next record is read right (18 bytes for an empty chat record).
TEST_F(SocialStoreTest, ChatRecordsAreStoredLastToFirstAndEmptyTextsTakeOneByte) {
    receivedAtStart = dispatched();
    deliver({ls::chats({{5, kOwnId, 0, 1, "A"}, {5, kOwnId, 0, 2, ""}, {kOwnId, 5, 1, 3, "C"}})});
    const SocialStore::ChatList& list = store->messagesOf(5);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, "C");
    EXPECT_EQ(list[1].text, "");
    EXPECT_EQ(list[1].time.value(), 2u);
    EXPECT_EQ(list[2].text, "A");
    EXPECT_EQ(ls::chats({{5, 1, 0, 0, ""}}).size(), 16u + 18u);
    EXPECT_EQ(ls::friendSigns({{5, "n", 1, 1, 1, 0, ""}}).size(), 12u + 48u);
    EXPECT_EQ(ls::lastChats({{5, 0, ""}}).size(), 12u + 13u);
    deliver({ls::lastChats({{5, 9, ""}, {6, 10, "yo"}, {5, 11, "again"}})});
    ASSERT_EQ(store->lastChats().size(), 2u);
    EXPECT_EQ(store->lastChats().at(5).text, "");
    EXPECT_EQ(store->lastChats().at(6).text, "yo");
}

// A friend's history keeps its newest kMaxChatRecords records.
TEST_F(SocialStoreTest, AFriendsHistoryKeepsItsNewestRecords) {
    for (uint32_t i = 0; i < SocialStore::kMaxChatRecords + 3; ++i) {
        ChatRecord record;
        record.time = tagDWORDTime::fromValue(i);
        store->addChat(5, record);
    }
    ASSERT_EQ(store->messagesOf(5).size(), SocialStore::kMaxChatRecords);
    EXPECT_EQ(store->messagesOf(5).front().time.value(), 3u);
}

// Beyond kMaxConversations the conversation whose last message is the oldest goes, with its
// unread count; one that has just grown stays, however early it began.
TEST_F(SocialStoreTest, ConversationsBeyondTheCapDropTheQuietestWithItsUnreadCount) {
    receivedAtStart = dispatched();
    deliver({ls::friendList({1, 2})});
    const auto last = static_cast<uint32_t>(SocialStore::kMaxConversations);
    ChatRecord record;
    for (uint32_t id = 1; id <= last; ++id) store->addChat(id, record);
    store->setUnread(1, 0, 1);
    store->setUnread(2, 0, 1);
    store->addChat(1, record);
    store->addChat(last + 1, record);
    EXPECT_TRUE(store->messagesOf(2).empty());
    EXPECT_EQ(store->unreadCount(2), 0);
    EXPECT_EQ(store->messagesOf(1).size(), 2u);
    EXPECT_EQ(store->unreadCount(1), 1);
    EXPECT_EQ(store->messagesOf(3).size(), 1u);
    EXPECT_EQ(store->messagesOf(last + 1).size(), 1u);
    store->addChat(last + 2, record);
    EXPECT_TRUE(store->messagesOf(3).empty());
    EXPECT_EQ(store->messagesOf(1).size(), 2u);
}

// A chat text from the server is kept no longer than the longest the game sends, cut before a
// character whose bytes would not all fit.
TEST_F(SocialStoreTest, ChatTextsFromTheServerAreCutToTheLongestLineSent) {
    receivedAtStart = dispatched();
    const size_t bound = SocialStore::kMaxChatBytes;
    const std::string longLine(100000, 'a');
    const std::string splitChar = std::string(bound - 1, 'b') + "\xE4\xB8\xAD";  // 3-byte char
    const std::string whole = std::string(bound - 3, 'c') + "\xE4\xB8\xAD" + "dd";
    deliver(
        {ls::chats(
             {{5, kOwnId, 0, 3, longLine}, {5, kOwnId, 0, 2, splitChar}, {5, kOwnId, 0, 1, whole}}),
         ls::lastChats({{5, 9, longLine}})});
    ASSERT_TRUE(server.sendFrame({ls::chatLine({5, kOwnId, 0, 4, longLine})}));
    ASSERT_TRUE(frames->stepUntil([&] { return store->messagesOf(5).size() == 4; }));
    const SocialStore::ChatList& list = store->messagesOf(5);
    EXPECT_EQ(list[0].text, whole.substr(0, bound));
    EXPECT_EQ(list[1].text, std::string(bound - 1, 'b'));
    EXPECT_EQ(list[2].text, std::string(bound, 'a'));
    EXPECT_EQ(list[3].text, std::string(bound, 'a'));
    EXPECT_EQ(store->lastChats().at(5).text, std::string(bound, 'a'));
}

// The server is not told of a reading: a new login's counts hold the messages the player read
// again, and they stay read. Messages that came since are unread; a server that counts fewer
// than were read, or none, leaves nothing read to take off later; another player's login has
// read nothing.
TEST_F(SocialStoreTest, WhatThePlayerReadStaysReadAcrossANewLogin) {
    const auto login = [this](std::vector<std::pair<uint32_t, int32_t>> counts) {
        store->reset();
        deliver({ls::friendList({5, 7}), ls::unread(0, counts)});
    };
    login({{5, 3}, {7, 1}});
    store->setUnread(5, 0, 0);
    EXPECT_EQ(store->badgeCount(), 1);

    struct Case {
        std::vector<std::pair<uint32_t, int32_t>> counts;
        int32_t five, seven;
    };
    const Case cases[] = {
        {{{5, 3}, {7, 1}}, 0, 1},  // as they were
        {{{5, 5}, {7, 1}}, 2, 1},  // two more since
        {{{5, 1}, {7, 1}}, 0, 1},  // the server heard of the reading: one read left
        {{{5, 2}, {7, 1}}, 1, 1},  // so one more is unread
        {{{7, 1}}, 0, 1},          // nothing counted: nothing read left
        {{{5, 2}, {7, 1}}, 2, 1},
    };
    for (const Case& c : cases) {
        login(c.counts);
        EXPECT_EQ(store->unreadCount(5), c.five) << c.counts.front().second;
        EXPECT_EQ(store->unreadCount(7), c.seven);
    }

    // The largest count the server can send, read twice over, reads all of it, and no more.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    login({{5, kMost}});
    store->setUnread(5, 0, 0);
    store->setUnread(5, kMost, 0);
    store->setUnread(5, 0, 0);
    login({{5, kMost}});
    EXPECT_EQ(store->unreadCount(5), 0);

    store->setUnread(5, 0, 0);
    state->record().setU32At(PlayerRecord::kPlayerId, kOwnId + 1);
    login({{5, 2}});
    EXPECT_EQ(store->unreadCount(5), 2) << "another player read nothing";
}

// The friend list brings the unread counts at the server's time; they bring one chat request
// per friend with unread messages (the first pair of an id wins, a count of 0 asks nothing, and
// a count for a player who is no friend, which no row could clear, is not kept). A list of
// count 0 changes and sends nothing; no second list request until the reset.
TEST_F(SocialStoreTest, TheFriendListDrivesTheUnreadCountsAndTheChats) {
    receivedAtStart = dispatched();
    store->requestFriends();
    std::vector<Bytes> out = sent(0, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], NetWriter("NET_SIC_get_friend", 8).bytes());

    deliver({ls::friendList({})});
    EXPECT_FALSE(store->friendsLoaded());
    EXPECT_EQ(settledRequests(), 1u);

    deliver({ls::friendList({5, 7})});
    EXPECT_TRUE(store->friendsLoaded());
    out = sent(1, 1);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 20u);
    EXPECT_EQ(u32(out[0], 0), hashName("NET_SIC_get_no_read_msg"));
    EXPECT_EQ(u32(out[0], 8), tagDWORDTime(2026, 3, 4, 5, 6, 7).value());
    EXPECT_EQ(u32(out[0], 12), 5u);
    EXPECT_EQ(u32(out[0], 16), 7u);

    deliver({ls::unread(2, {{5, 3}, {7, 0}, {5, 9}, {8, 4}})});
    EXPECT_EQ(store->unreadCount(5), 3);
    EXPECT_EQ(store->unreadCounts().count(7), 0u);
    EXPECT_EQ(store->unreadCounts().count(8), 0u);
    EXPECT_EQ(store->badgeCount(), 5);
    out = sent(2, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 12u);
    EXPECT_EQ(u32(out[0], 0), hashName("NET_SIC_get_chat_msg"));
    EXPECT_EQ(u32(out[0], 8), 5u);

    store->requestFriends();
    EXPECT_EQ(settledRequests(), 3u);
    store->reset();
    store->requestFriends();
    EXPECT_EQ(sent(3, 1).size(), 1u);
}

// Friend records: repeated ids keep the first, a 300-byte signature keeps 255 bytes up to its
// first zero byte; their arrival asks the last chats. Circle entries of one time both stay.
TEST_F(SocialStoreTest, RecordsKeepTheFirstOfAnIdAndBoundTheirSignatures) {
    receivedAtStart = dispatched();
    deliver({ls::friendList({5, 6})});
    std::string longSign(300, 's');
    std::string cut(300, 't');
    cut[10] = '\0';
    deliver({ls::friendSigns({{5, "Bob", 3, 2, 1, 0, longSign},
                              {5, "Other", 3, 2, 1, 0, ""},
                              {6, std::string(32, 'n'), 1, 1, 1, 1, cut}})});
    ASSERT_NE(store->findFriend(5), nullptr);
    EXPECT_EQ(store->findFriend(5)->name, "Bob");
    EXPECT_EQ(store->findFriend(5)->signature, std::string(255, 's'));
    EXPECT_EQ(store->findFriend(6)->name, std::string(32, 'n'));
    EXPECT_EQ(store->findFriend(6)->signature, std::string(10, 't'));
    const std::vector<Bytes> out = sent(0, 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(u32(out[1], 0), hashName("NET_SIC_get_last_chat_msg"));
    EXPECT_EQ(out[1].size(), 16u);

    deliver({ls::circle({{5, 1, {1, 2, 3}, 77}, {6, 2, {4, 5, 6}, 77}})});
    EXPECT_EQ(store->circle().count(77), 2u);
}

// Counts and lengths are checked in 64 bits before anything is read: a reply that does not
// hold what it announces is dropped whole and changes nothing.
TEST_F(SocialStoreTest, RepliesThatDoNotHoldWhatTheyAnnounceAreDropped) {
    receivedAtStart = dispatched();
    deliver({ls::friendList({5})});
    deliver({ls::friendSigns({{5, "Bob", 1, 1, 1, 0, "sig"}})});
    Bytes signs = ls::friendSigns({{6, "Eve", 1, 1, 1, 0, "abc"}});
    signs[12 + 43] = 0xFF;  // the signature's length runs past the end
    signs[12 + 46] = 0xFF;
    Bytes chats = ls::chats({{5, kOwnId, 0, 1, "x"}});
    chats[12] = 0xFF;  // count 255 with one record
    Bytes friends = ls::friendList({9});
    friends[8] = 0xFF;
    friends[9] = 0xFF;
    friends[10] = 0xFF;
    friends[11] = 0x3F;  // 0x3FFFFFFF ids: 4 bytes each overflow 32 bits
    Bytes unread = ls::unread(1, {{5, 2}});
    unread[15] = 0x80;
    deliver({signs, chats, friends, unread});
    EXPECT_EQ(store->findFriend(5)->signature, "sig");
    EXPECT_EQ(store->findFriend(6), nullptr);
    EXPECT_TRUE(store->messagesOf(5).empty());
    EXPECT_EQ(store->friendIds(), (std::vector<uint32_t>{5}));
    EXPECT_EQ(store->badgeCount(), 0);
}

// A friend request to oneself sends nothing; to a friend nothing either; to another player
// the 12-byte request, and the answer says so.
TEST_F(SocialStoreTest, AFriendRequestGoesOnlyToAnotherPlayerWhoIsNoFriend) {
    receivedAtStart = dispatched();
    deliver({ls::friendList({5})});
    ASSERT_EQ(sent(0, 1).size(), 1u);  // the unread counts
    const size_t before = settledRequests();
    EXPECT_FALSE(store->requestAddFriend(kOwnId));
    EXPECT_FALSE(store->requestAddFriend(5));
    EXPECT_EQ(settledRequests(), before);
    EXPECT_TRUE(store->requestAddFriend(8));
    const std::vector<Bytes> out = sent(before, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 12u);
    EXPECT_EQ(u32(out[0], 0), hashName("NET_SIC_add_friend"));
    EXPECT_EQ(u32(out[0], 8), 8u);
}

// World chat: 200 bytes send the 245-byte line; 201 bytes or a forbidden word are refused; a
// line within 10 s of the last one sent is refused, 10 s later it goes.
TEST_F(SocialStoreTest, WorldChatBoundsItsLengthWordsAndRate) {
    f_filter_data filter;
    filter.load();
    state->record().setU32At(PlayerRecord::kPlayerId, kOwnId);
    EXPECT_FALSE(store->sendWorldChat(std::string(201, 'a')));
    EXPECT_FALSE(store->sendWorldChat("a BadWord here"));
    EXPECT_TRUE(store->sendWorldChat(std::string(200, 'a')));
    std::vector<Bytes> out = sent(0, 1);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 245u);
    EXPECT_EQ(u32(out[0], 0), hashName("NET_SIC_world_msg"));
    EXPECT_EQ(u32(out[0], 8), kOwnId);
    EXPECT_EQ(out[0][44], 'a');
    EXPECT_EQ(out[0][244], 0);
    nowMs += 9999;
    EXPECT_FALSE(store->sendWorldChat("hi"));
    nowMs += 1;
    EXPECT_TRUE(store->sendWorldChat("hi"));
    EXPECT_EQ(sent(1, 1).size(), 1u);
}

// A line that cannot be sent (the connection is down) starts no wait: once connected again the
// next line goes at once.
TEST_F(SocialStoreTest, AnUnsentWorldChatLineStartsNoWait) {
    SimpleNetSession::instance()->close();
    EXPECT_FALSE(store->sendWorldChat("lost"));
    connectGameSession(server.port());
    EXPECT_TRUE(store->sendWorldChat("found"));
}

// The synchronisation's reset of the client state forgets what the server gave and the sign
// change asked for.
TEST_F(SocialStoreTest, TheResetForgetsTheSessionAndTheRequestedSignature) {
    EXPECT_TRUE(store->changeSign(7, "hello"));
    const std::vector<Bytes> out = sent(0, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 13u + 5u);
    EXPECT_EQ(store->requestedHero(), 7);
    store->addFriend(5, "Bob", ShownHero{}, "");
    ClientStateRegistry::instance()->resetAll();
    EXPECT_EQ(store->requestedHero(), -1);
    EXPECT_EQ(store->requestedSignature(), "");
    EXPECT_EQ(store->findFriend(5), nullptr);
}
