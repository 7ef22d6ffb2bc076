// The loopback game server's friends of its player: what its friendsSearch finds, how an answered
// request and a deleted notice change what it serves, its answer to a sign change, and the chat
// lines it keeps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tools/loopback/LoopbackSocial.h"

namespace ls = loopbacksocial;

namespace {

constexpr uint32_t kIvar = 601, kIvarsTime = 0x48A41000;
// The server's player, and what stands for a missing answer.
constexpr uint32_t kPlayer = 7, kNoAnswer = 0xFFFFFFFFu;

uint32_t u32(const Bytes& b, size_t at) {
    uint32_t value = 0;
    NetReader(b.data(), b.size()).u32At(at, value);
    return value;
}

std::vector<Bytes> ask(ls::FriendBook& book, const NetWriter& request) {
    const Bytes bytes = request.bytes();
    std::vector<Bytes> answered;
    EXPECT_TRUE(book.answer(u32(bytes, 0), bytes, answered));
    return answered;
}

NetWriter friendsSearch(const std::string& name) {
    NetWriter w("NET_SIC_search_player_by_name", 40);
    w.bytesAt(8, name.data(), name.size());
    return w;
}

NetWriter answerRequest(uint32_t playerId, uint32_t time, uint32_t answer) {
    NetWriter w("NET_SIC_add_friend_result", 20);
    w.u32At(8, playerId);
    w.u32At(12, time);
    w.u32At(16, answer);
    return w;
}

}  // namespace

// The counter of the unread-message reply counts the friend requests the player has not been
// sent: Ivar's until the social panel asks for the notices, none afterwards, at every later
// login too (the badge the panel cleared stays cleared).
TEST(LoopbackFriends, TheUnreadCounterCountsTheRequestsNotYetSent) {
    ls::FriendBook book;
    ls::ChatBook chats;
    const auto counter = [&book, &chats] {
        const Bytes request = NetWriter("NET_SIC_get_no_read_msg", 12).bytes();
        const std::vector<Bytes> answered =
            ls::answer(u32(request, 0), request, kPlayer, kIvarsTime, chats, book);
        return answered.size() == 1 ? u32(answered[0], 8) : kNoAnswer;
    };
    EXPECT_EQ(counter(), 1u);
    ask(book, NetWriter("NET_SIC_get_message_data", 8));
    EXPECT_EQ(counter(), 0u);
    EXPECT_EQ(counter(), 0u) << "at the next login";
}

// The recommendation finds the three sample players, a name only its player.
TEST(LoopbackFriends, TheSearchFindsTheSamplePlayers) {
    ls::FriendBook book;
    const struct {
        NetWriter request;
        uint32_t count;
    } cases[] = {
        {NetWriter("NET_SIC_search_player_by_recommend", 8), 3},
        {friendsSearch("Ragna"), 1},
        {friendsSearch("Nobody"), 0},
    };
    for (const auto& c : cases) {
        const std::vector<Bytes> answered = ask(book, c.request);
        ASSERT_EQ(answered.size(), 1u);
        EXPECT_EQ(u32(answered[0], 0), messageId("NET_SIS_search_player_result"));
        EXPECT_EQ(u32(answered[0], 8), c.count);
    }
}

// Accepting Ivar's request makes him a friend, answered with every friend's record, and takes
// the request from the notices; an answer to no held request changes nothing.
TEST(LoopbackFriends, AnAcceptedRequestMakesAFriendOnce) {
    ls::FriendBook book;
    ASSERT_EQ(book.friendIds(), (std::vector<uint32_t>{501, 502}));
    EXPECT_TRUE(ask(book, answerRequest(kIvar, kIvarsTime + 1, 1)).empty()) << "another time";
    const std::vector<Bytes> answered = ask(book, answerRequest(kIvar, kIvarsTime, 1));
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(u32(answered[0], 0), messageId("NET_SIS_get_friend_sign"));
    EXPECT_EQ(u32(answered[0], 8), 3u);
    EXPECT_EQ(book.friendIds(), (std::vector<uint32_t>{501, 502, kIvar}));
    EXPECT_EQ(book.notices().size(), 2u);
    EXPECT_TRUE(ask(book, answerRequest(kIvar, kIvarsTime, 1)).empty()) << "answered already";
    EXPECT_EQ(book.friendIds().size(), 3u);
}

// A deleted notice goes by its time; a sign change is accepted up to 120 bytes.
TEST(LoopbackFriends, NoticesGoAndSignChangesAreAnswered) {
    ls::FriendBook book;
    NetWriter deletion("NET_SIC_delete_message", 12);
    deletion.u32At(8, 0x48A43000);
    EXPECT_TRUE(ask(book, deletion).empty());
    EXPECT_EQ(book.notices().size(), 2u);
    for (const auto& [length, result] : {std::pair<size_t, uint32_t>{120, 0}, {121, 1}}) {
        NetWriter change("NET_SIC_change_sign", static_cast<uint32_t>(13 + length));
        const std::vector<Bytes> answered = ask(book, change);
        ASSERT_EQ(answered.size(), 1u);
        EXPECT_EQ(u32(answered[0], 0), messageId("NET_SIS_change_sign"));
        EXPECT_EQ(u32(answered[0], 8), result) << length;
    }
}

// A line sent to a sample friend is kept as it came, every byte of it, and answered with the
// friend's line; a line to a stranger is neither kept nor answered.
TEST(LoopbackFriends, ALineSentToAFriendIsKeptByteForByte) {
    constexpr uint32_t kPlayer = 1001, kFreya = 502, kStranger = 999, kTime = 0x48A45000;
    const std::string line("Skal, Freya!\0 \xE4\xBD\xA0", 17);
    ls::ChatBook book;
    for (const uint32_t to : {kFreya, kStranger}) {
        NetWriter send("NET_SIC_send_chat_msg", static_cast<uint32_t>(13 + line.size()));
        send.u32At(8, to);
        send.u8At(12, 1);
        send.bytesAt(13, line.data(), line.size());
        EXPECT_EQ(book.send(send.bytes(), kPlayer, kTime).size(), to == kFreya ? 1u : 0u) << to;
    }
    EXPECT_EQ(book.sentTo(kFreya), std::vector<std::string>{line});
    EXPECT_TRUE(book.sentTo(kStranger).empty());
}

// The chat window waits on the answer to its history request: a friend without lines is
// answered with an empty history rather than nothing.
TEST(LoopbackFriends, AHistoryRequestIsAnsweredEvenWithoutLines) {
    constexpr uint32_t kPlayer = 1001, kFreya = 502, kTime = 0x48A45000;
    ls::ChatBook chats;
    ls::FriendBook friends;
    for (const uint32_t friendId : {kFreya, kIvar}) {
        NetWriter request("NET_SIC_get_chat_msg", 12);
        request.u32At(8, friendId);
        const std::vector<Bytes> answered = ls::answer(
            hashName("NET_SIC_get_chat_msg"), request.bytes(), kPlayer, kTime, chats, friends);
        ASSERT_EQ(answered.size(), 1u) << friendId;
        EXPECT_EQ(u32(answered[0], 0), hashName("NET_SIS_get_chat_msg"));
        EXPECT_EQ(u32(answered[0], 12) == 0, friendId == kIvar) << friendId;
    }
}
