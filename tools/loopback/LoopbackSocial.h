#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/loopback/ServerFrame.h"

// The social replies as the game server writes them, and the loopback server's social side:
// two friends with chats and unread counts, notices of kinds 1, 2 and 4 (the request of kind 1
// from Ivar, one of the three sample players that the recommendation and the name search find),
// a friend circle of kinds 2, 4, 6 and 8, every world-chat line sent back to the sender, and a
// line sent to a friend kept with the friend's one-line answer.
namespace loopbacksocial {

struct Chat {
    uint32_t sender, receiver;
    uint8_t flag;
    uint32_t time;
    std::string text;
};
struct Friend {
    uint32_t id;
    std::string name;
    int32_t heroType;
    uint8_t quality, stars, elite;
    std::string signature;
};
struct Notice {
    uint32_t playerId;
    std::string name;
    uint32_t kind;
    int32_t heroType;
    uint32_t time;
};
struct Circle {
    uint32_t friendId, kind;
    int32_t values[3];
    uint32_t time;
};
struct LastChatEntry {
    uint32_t friendId, time;
    std::string text;
};

Bytes friendList(const std::vector<uint32_t>& ids);
Bytes unread(uint32_t counter, const std::vector<std::pair<uint32_t, int32_t>>& pairs);
Bytes chats(const std::vector<Chat>& records);
Bytes friendSigns(const std::vector<Friend>& records);
Bytes messageData(const std::vector<Notice>& notices);
Bytes circle(const std::vector<Circle>& entries);
Bytes lastChats(const std::vector<LastChatEntry>& entries);
Bytes worldLine(uint32_t playerId, const std::string& name, const std::string& text);
Bytes addFriendMessage(const Notice& notice);
Bytes chatLine(const Chat& record);
Bytes searchResult(const std::vector<Friend>& players);

// The chats of the sample friends with the player, the sample lines first and then what was
// said since, in the order said.
class ChatBook {
public:
    // The chats with a friend, newest first as the reply lists them; empty for no sample
    // friend.
    std::vector<Chat> newestFirst(uint32_t friendId, uint32_t playerId) const;
    // The texts the player sent to a friend, as they arrived, in the order sent.
    std::vector<std::string> sentTo(uint32_t friendId) const;
    // Keeps a line the player sent (NET_SIC_send_chat_msg) and the friend's answer, stamped
    // with the time; the answer as the friend's line, or nothing for a request too short for
    // its text or a line to no sample friend.
    std::vector<Bytes> send(const Bytes& request, uint32_t playerId, uint32_t time);

private:
    std::map<uint32_t, std::vector<Chat>> m_said;
};

// The player's friends and notices as the server keeps them: the sample friends and notices at
// first; an accepted request (NET_SIC_add_friend_result) makes its sender a friend, whose
// record the server then sends with the others', and a deleted notice (NET_SIC_delete_message,
// by its time) goes. A signature change is answered as accepted up to kMaxSignatureBytes and
// as too long beyond.
class FriendBook {
public:
    static constexpr size_t kMaxSignatureBytes = 120;

    FriendBook();
    std::vector<uint32_t> friendIds() const;
    const std::vector<Notice>& notices() const { return m_notices; }
    // The answer to a request of the friend list, the notices, the search or the signature;
    // false for any other request.
    bool answer(uint32_t id, const Bytes& request, std::vector<Bytes>& answered);
    // The friend requests the player has not been sent yet (NET_SIC_get_message_data, which
    // the social panel asks for when it shows): the counter of the unread-message reply. What
    // the player was shown stays read at his next login.
    uint32_t unseenRequests() const;

private:
    void accept(uint32_t playerId);

    std::vector<Friend> m_friends;
    std::vector<Notice> m_notices;
    std::set<uint32_t> m_sentTimes;  // the times of the notices the player was sent
};

// The texts the sample server's players write: their names, signatures and chat lines.
std::vector<std::string> sampleTexts();
// The sample server's player of the id, a sample friend or one that the recommendation and the
// name search find; null for an id it does not know.
const Friend* samplePlayer(uint32_t id);

// The sample server's answer to a social request of its player at the server time; empty for
// any other request.
std::vector<Bytes> answer(uint32_t id, const Bytes& request, uint32_t playerId, uint32_t time,
                          ChatBook& chats, FriendBook& friends);

}  // namespace loopbacksocial
