/*
 * Builds the social messages and plays the server's side of them. The free functions turn records
 * into bytes and keep nothing; FriendBook and ChatBook hold what changes during a session,
 * starting from constant sample data. A request enters through the free answer function, which
 * offers it to FriendBook first and then handles the chat, circle and world requests itself.
 * Messages with texts are built in two passes, one to add up the size and one to write, and both
 * must advance by the same amount for each record.
 */
#include "tools/loopback/LoopbackSocial.h"

#include <algorithm>
#include <map>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace loopbacksocial {
namespace {

// The room a text takes in a record: an empty text still takes one byte although its length field
// says 0, so positions must advance by this and not by the length.
uint32_t span(const std::string& text) {
    return static_cast<uint32_t>(std::max<size_t>(text.size(), 1));
}

// A longer name is cut to the 32-byte field, and one of 32 bytes or more leaves no room for a
// terminator.
void name32(NetWriter& w, size_t at, const std::string& name) {
    w.bytesAt(at, name.data(), std::min<size_t>(name.size(), 32));
}

// The sample friends: Bjorn (501) and Freya (502), each with chats and unread messages.
const std::vector<Friend> kFriends = {
    {501, "Bjorn", 11, 2, 3, 0, "Shields up"},
    {502, "Freya", 12, 3, 1, 1, "Gold for all"},
};
// What a sample friend answers to every line.
const std::map<uint32_t, std::string> kAnswers = {{501, "Aye, see you there"}, {502, "Gladly!"}};
// The fixed part of a sent line: header, friend, flag and nothing more; the text follows.
constexpr size_t kSentTextOffset = 13;

// Lines are listed newest first, because newestFirst appends them unsorted after the later ones.
// The player's id only fills in his side of each line.
std::vector<Chat> sampleChats(uint32_t friendId, uint32_t playerId) {
    if (friendId == 501)
        return {{501, playerId, 0, 0x48A41000, "Raid at dawn?"},
                {playerId, 501, 0, 0x48A40000, "Ready"}};
    if (friendId == 502) return {{502, playerId, 0, 0x48A42000, "Thanks!"}};
    return {};
}

// The players the recommendation and the name search find; Ivar asks to be a friend.
const std::vector<Friend> kPlayers = {
    {601, "Ivar", 11, 1, 1, 0, "Shieldwall"},
    {602, "Ragna", 12, 2, 2, 0, "Raven banner"},
    {603, "Sigrid", 11, 4, 3, 1, "Seven seas"},
};

// The time serves as a notice's key for deletion and for marking it as sent, so two notices with
// the same time would be deleted and marked together.
const std::vector<Notice> kNotices = {
    {601, "Ivar", 1, 1, 0x48A41000},
    {501, "Bjorn", 2, 1, 0x48A42000},
    {602, "Ragna", 4, 2, 0x48A43000},
};

}  // namespace

// Repeats are kept: Ivar, for one, comes both from the players and from the notices. The player id
// passed for the chats is 0 because only their texts are used.
std::vector<std::string> sampleTexts() {
    std::vector<std::string> texts;
    for (const std::vector<Friend>* players : {&kFriends, &kPlayers})
        for (const Friend& player : *players) {
            texts.push_back(player.name);
            texts.push_back(player.signature);
            for (const Chat& chat : sampleChats(player.id, 0)) texts.push_back(chat.text);
        }
    for (const Notice& notice : kNotices) texts.push_back(notice.name);
    for (const auto& [id, answer] : kAnswers) texts.push_back(answer);
    return texts;
}

// The pointer leads into the constant sample lists, so it stays valid whatever a FriendBook
// changes, and finding a player says nothing about his being a friend yet.
const Friend* samplePlayer(uint32_t id) {
    for (const std::vector<Friend>* players : {&kFriends, &kPlayers})
        for (const Friend& player : *players)
            if (player.id == id) return &player;
    return nullptr;
}

Bytes friendList(const std::vector<uint32_t>& ids) {
    NetWriter w("NET_SIS_get_friend", static_cast<uint32_t>(12 + 4 * ids.size()));
    w.i32At(8, static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) w.u32At(12 + 4 * i, ids[i]);
    return w.bytes();
}

// The counter stands apart from the pairs and is not their sum: the answer function puts the
// unseen friend requests there, while each pair holds a friend and his number of unread lines.
Bytes unread(uint32_t counter, const std::vector<std::pair<uint32_t, int32_t>>& pairs) {
    NetWriter w("NET_SIS_get_no_read_msg", static_cast<uint32_t>(16 + 8 * pairs.size()));
    w.u32At(8, counter);
    w.u32At(12, static_cast<uint32_t>(pairs.size()));
    for (size_t i = 0; i < pairs.size(); ++i) {
        w.u32At(16 + 8 * i, pairs[i].first);
        w.i32At(20 + 8 * i, pairs[i].second);
    }
    return w.bytes();
}

Bytes chats(const std::vector<Chat>& records) {
    uint32_t size = 16;
    // Each record has 17 fixed bytes before its text: "Raid at dawn?" takes 17 + 13 = 30, so a
    // record after it starts at 16 + 30 = 46.
    for (const Chat& c : records) size += 17 + span(c.text);
    NetWriter w("NET_SIS_get_chat_msg", size);
    w.u32At(12, static_cast<uint32_t>(records.size()));
    size_t at = 16;
    for (const Chat& c : records) {
        w.u32At(at, c.sender);
        w.u32At(at + 4, c.receiver);
        w.u8At(at + 8, c.flag);
        // The one-byte flag is not padded, so the time follows at the odd offset 9 and the length
        // at 13.
        w.u32At(at + 9, c.time);
        w.u32At(at + 13, static_cast<uint32_t>(c.text.size()));
        w.bytesAt(at + 17, c.text.data(), c.text.size());
        at += 17 + span(c.text);
    }
    return w.bytes();
}

namespace {

// The friend records as the friends' signatures and a player search send them alike.
Bytes friendRecords(const char* message, const std::vector<Friend>& records) {
    uint32_t size = 12;
    // The 47 fixed bytes are the id (4), name (32), hero type (4), three single bytes and the
    // signature's length (4).
    for (const Friend& f : records) size += 47 + span(f.signature);
    NetWriter w(message, size);
    w.u32At(8, static_cast<uint32_t>(records.size()));
    size_t at = 12;
    for (const Friend& f : records) {
        w.u32At(at, f.id);
        name32(w, at + 4, f.name);
        w.i32At(at + 36, f.heroType);
        w.u8At(at + 40, f.quality);
        w.u8At(at + 41, f.stars);
        w.u8At(at + 42, f.elite);
        w.u32At(at + 43, static_cast<uint32_t>(f.signature.size()));
        w.bytesAt(at + 47, f.signature.data(), f.signature.size());
        at += 47 + span(f.signature);
    }
    return w.bytes();
}

}  // namespace

Bytes friendSigns(const std::vector<Friend>& records) {
    return friendRecords("NET_SIS_get_friend_sign", records);
}

Bytes messageData(const std::vector<Notice>& notices) {
    NetWriter w("NET_SIS_get_message_data", static_cast<uint32_t>(12 + 51 * notices.size()));
    w.i32At(8, static_cast<int32_t>(notices.size()));
    for (size_t i = 0; i < notices.size(); ++i) {
        const size_t at = 12 + 51 * i;
        w.u32At(at, notices[i].playerId);
        name32(w, at + 4, notices[i].name);
        w.u32At(at + 36, notices[i].kind);
        w.i32At(at + 40, notices[i].heroType);
        w.u8At(at + 44, 1);
        w.u8At(at + 45, 1);
        // The time starts at 47 and ends the 51-byte record; byte 46 is not written here.
        w.u32At(at + 47, notices[i].time);
    }
    return w.bytes();
}

Bytes circle(const std::vector<Circle>& entries) {
    NetWriter w("NET_SIS_get_friend_circle", static_cast<uint32_t>(12 + 24 * entries.size()));
    w.u32At(8, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t at = 12 + 24 * i;
        w.u32At(at, entries[i].friendId);
        w.u32At(at + 4, entries[i].kind);
        for (size_t v = 0; v < 3; ++v) w.i32At(at + 8 + 4 * v, entries[i].values[v]);
        w.u32At(at + 20, entries[i].time);
    }
    return w.bytes();
}

Bytes lastChats(const std::vector<LastChatEntry>& entries) {
    uint32_t size = 12;
    // The same two-pass scheme as in chats, with 12 fixed bytes for each entry: friend, time and
    // length.
    for (const LastChatEntry& e : entries) size += 12 + span(e.text);
    NetWriter w("NET_SIS_get_last_chat_msg", size);
    w.u32At(8, static_cast<uint32_t>(entries.size()));
    size_t at = 12;
    for (const LastChatEntry& e : entries) {
        w.u32At(at, e.friendId);
        w.u32At(at + 4, e.time);
        w.u32At(at + 8, static_cast<uint32_t>(e.text.size()));
        w.bytesAt(at + 12, e.text.data(), e.text.size());
        at += 12 + span(e.text);
    }
    return w.bytes();
}

Bytes worldLine(uint32_t playerId, const std::string& name, const std::string& text) {
    // There is no length field for the text; the message is sized to end one byte after it.
    NetWriter w("NET_SIS_world_msg", static_cast<uint32_t>(48 + text.size() + 1));
    w.u32At(8, playerId);
    name32(w, 12, name);
    w.bytesAt(48, text.data(), text.size());
    return w.bytes();
}

// Carries the same notice as messageData in another layout: the kind comes last, after the time,
// and the two flags set to 1 take four bytes each.
Bytes addFriendMessage(const Notice& notice) {
    NetWriter w("NET_SIS_add_friend_message", 68);
    w.u32At(8, notice.playerId);
    name32(w, 12, notice.name);
    w.i32At(44, notice.heroType);
    w.u32At(48, 1);
    w.u32At(52, 1);
    w.u32At(60, notice.time);
    w.u32At(64, notice.kind);
    return w.bytes();
}

// Names only the sender, unlike a record in chats, which also holds the receiver.
Bytes chatLine(const Chat& record) {
    NetWriter w("NET_SIS_send_chat_msg", 21 + span(record.text));
    w.u32At(8, record.sender);
    w.u8At(12, record.flag);
    w.u32At(13, record.time);
    w.u32At(17, static_cast<uint32_t>(record.text.size()));
    w.bytesAt(21, record.text.data(), record.text.size());
    return w.bytes();
}

Bytes searchResult(const std::vector<Friend>& players) {
    return friendRecords("NET_SIS_search_player_result", players);
}

// The samples are copied, so accepting or deleting changes this book alone.
FriendBook::FriendBook() : m_friends(kFriends), m_notices(kNotices) {}

std::vector<uint32_t> FriendBook::friendIds() const {
    std::vector<uint32_t> ids;
    for (const Friend& f : m_friends) ids.push_back(f.id);
    return ids;
}

// A player who is already a friend is not added twice, and an id outside kPlayers adds nobody.
void FriendBook::accept(uint32_t playerId) {
    for (const Friend& f : m_friends)
        if (f.id == playerId) return;
    for (const Friend& p : kPlayers)
        if (p.id == playerId) m_friends.push_back(p);
}

// True means the request was recognised, not that there is a reply: a deletion or a refused friend
// request returns true and adds no message.
bool FriendBook::answer(uint32_t id, const Bytes& request, std::vector<Bytes>& answered) {
    const NetReader r(request.data(), request.size());
    if (id == messageId("NET_SIC_get_friend")) {
        answered.push_back(friendList(friendIds()));
    } else if (id == messageId("NET_SIC_get_friend_sign")) {
        answered.push_back(friendSigns(m_friends));
    } else if (id == messageId("NET_SIC_get_message_data")) {
        answered.push_back(messageData(m_notices));
        // Marking the times once the list is built is what brings unseenRequests down to 0.
        for (const Notice& n : m_notices) m_sentTimes.insert(n.time);
    } else if (id == messageId("NET_SIC_search_player_by_recommend")) {
        answered.push_back(searchResult(kPlayers));
    } else if (id == messageId("NET_SIC_search_player_by_name")) {
        std::string name;
        r.textAt(8, 32, name);
        std::vector<Friend> found;
        // The name must match exactly; without a match the reply still goes out, with a count of
        // 0.
        for (const Friend& p : kPlayers)
            if (p.name == name) found.push_back(p);
        answered.push_back(searchResult(found));
    } else if (id == messageId("NET_SIC_add_friend_result")) {
        uint32_t playerId = 0, time = 0, accepted = 0;
        if (!r.u32At(8, playerId) || !r.u32At(12, time) || !r.u32At(16, accepted)) return true;
        // The player, the time and kind 1 must all fit, so the sample notices of kinds 2 and 4
        // cannot make a friend.
        const auto asked = std::find_if(m_notices.begin(), m_notices.end(), [&](const Notice& n) {
            return n.playerId == playerId && n.time == time && n.kind == 1;
        });
        if (asked == m_notices.end()) return true;
        // The notice goes before the decision is looked at, so a refusal removes it too and a
        // repeated answer finds nothing. Accepting Ivar (601) then sends the records of all three
        // friends.
        m_notices.erase(asked);
        if (accepted != 1) return true;
        accept(playerId);
        answered.push_back(friendSigns(m_friends));
    } else if (id == messageId("NET_SIC_delete_message")) {
        uint32_t time = 0;
        if (!r.u32At(8, time)) return true;
        m_notices.erase(std::remove_if(m_notices.begin(), m_notices.end(),
                                       [time](const Notice& n) { return n.time == time; }),
                        m_notices.end());
    } else if (id == messageId("NET_SIC_change_sign")) {
        // The text and its terminator follow the hero.
        const size_t text = request.size() > 13 ? request.size() - 13 : 0;
        NetWriter w("NET_SIS_change_sign", 12);
        // Result 0 accepts and 1 means too long: a 133-byte request leaves 120 bytes and passes, a
        // 134-byte one does not. The signature is not stored.
        w.u32At(8, text > kMaxSignatureBytes ? 1 : 0);
        answered.push_back(w.bytes());
    } else {
        return false;
    }
    return true;
}

uint32_t FriendBook::unseenRequests() const {
    uint32_t count = 0;
    // The condition adds 1 or 0: Ivar's request makes the count 1 at first, and it drops to 0 once
    // the notices are sent or his is removed.
    for (const Notice& n : m_notices) count += n.kind == 1 && m_sentTimes.count(n.time) == 0;
    return count;
}

std::vector<Chat> ChatBook::newestFirst(uint32_t friendId, uint32_t playerId) const {
    std::vector<Chat> all;
    const auto said = m_said.find(friendId);
    // The lines are kept in the order said, so they are read backwards. After "Hi" to Bjorn the
    // list is his answer, "Hi", "Raid at dawn?", "Ready".
    if (said != m_said.end()) all.assign(said->second.rbegin(), said->second.rend());
    const std::vector<Chat> sample = sampleChats(friendId, playerId);
    all.insert(all.end(), sample.begin(), sample.end());
    return all;
}

std::vector<std::string> ChatBook::sentTo(uint32_t friendId) const {
    std::vector<std::string> texts;
    const auto said = m_said.find(friendId);
    if (said == m_said.end()) return texts;
    // The friend's own answers are kept in the same list, with the player as receiver, and are
    // passed over here.
    for (const Chat& chat : said->second)
        if (chat.receiver == friendId) texts.push_back(chat.text);
    return texts;
}

std::vector<Bytes> ChatBook::send(const Bytes& request, uint32_t playerId, uint32_t time) {
    const NetReader r(request.data(), request.size());
    uint32_t friendId = 0;
    uint8_t flag = 0;
    // The size check must come before the text is cut out below, which would otherwise start past
    // the request's end; exactly 13 bytes give an empty text.
    if (request.size() < kSentTextOffset || !r.u32At(8, friendId) || !r.u8At(12, flag)) return {};
    const auto answerText = kAnswers.find(friendId);
    // Leaving here keeps m_said from gaining an entry for an unknown friend.
    if (answerText == kAnswers.end()) return {};
    const std::string text(request.begin() + kSentTextOffset, request.end());
    const Chat answer{friendId, playerId, flag, time, answerText->second};
    std::vector<Chat>& said = m_said[friendId];
    // The player's line goes in before the answer although both have the same time; their order in
    // the list is what newestFirst relies on.
    said.push_back({playerId, friendId, flag, time, text});
    said.push_back(answer);
    return {chatLine(answer)};
}

std::vector<Bytes> answer(uint32_t id, const Bytes& request, uint32_t playerId, uint32_t time,
                          ChatBook& book, FriendBook& friends) {
    const NetReader r(request.data(), request.size());
    std::vector<Bytes> answered;
    // Stops even when nothing was added, since the friend book has then dealt with the request.
    if (friends.answer(id, request, answered)) return answered;
    // Only the counter follows the session; the unread pairs are fixed and stay the same after the
    // chats are read.
    if (id == messageId("NET_SIC_get_no_read_msg"))
        return {unread(friends.unseenRequests(), {{501, 2}, {502, 1}})};
    if (id == messageId("NET_SIC_get_chat_msg")) {
        uint32_t friendId = 0;
        r.u32At(8, friendId);
        // A friend without lines is answered with none: the chat window waits on the answer.
        return {chats(book.newestFirst(friendId, playerId))};
    }
    if (id == messageId("NET_SIC_send_chat_msg")) return book.send(request, playerId, time);
    if (id == messageId("NET_SIC_get_last_chat_msg"))
        return {lastChats({{501, 0x48A41000, "Raid at dawn?"}, {502, 0x48A42000, "Thanks!"}})};
    if (id == messageId("NET_SIC_get_friend_circle"))
        return {circle({{501, 2, {11, 0, 3}, 0x48A41000},
                        {502, 4, {12, 2, 3}, 0x48A42000},
                        {501, 6, {0, 203, 0}, 0x48A43000},
                        {502, 8, {0, 0, 0}, 0x48A44000}})};
    if (id == messageId("NET_SIC_world_msg")) {
        uint32_t sender = 0;
        std::string name;
        r.u32At(8, sender);
        r.textAt(12, 32, name);
        std::string text;
        if (request.size() > 44) text.assign(request.begin() + 44, request.end());
        // Cuts the text at its first zero byte. Without one, find gives npos, the largest size_t,
        // and min keeps the whole text.
        text.resize(std::min(text.size(), text.find('\0')));
        return {worldLine(sender, name, text)};
    }
    return {};
}

}  // namespace loopbacksocial
