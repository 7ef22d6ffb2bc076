// The eleven social replies of SocialStore. Each checks, in 64 bits, that the message holds
// every record its count announces before it changes anything; a misfit is logged and dropped.

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialReading.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"

namespace {

// Fixed record sizes of the replies.
constexpr uint64_t kMessageRecordBytes = 51;
constexpr uint64_t kCircleRecordBytes = 24;
constexpr uint64_t kUnreadPairBytes = 8;
// The fixed parts of the variable records, before their text.
constexpr uint64_t kChatRecordFixed = 17;
constexpr uint64_t kLastChatFixed = 12;
// Where the world line's text starts.
constexpr size_t kWorldTextOffset = 48;

std::string cueText(const char* key, const std::string& name) {
    return fillPlaceholder(StringTable::shared().get(key), 's', name);
}

}  // namespace

void SocialStore::onWorldMsg(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t playerId = 0;
    std::string name;
    r.u32At(8, playerId);
    r.textAt(12, kNameBytes, name);
    const std::string text = social_reading::chatTextOf(
        r, kWorldTextOffset, msg.size() - kWorldTextOffset, kMaxWorldChatBytes);
    if (m_panel) m_panel->addWorldChatLine(name, text, playerId);
}

void SocialStore::onSendChatMsg(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t length = 0;
    r.u32At(17, length);
    if (!social_reading::fits(msg, 21ull + length, "NET_SIS_send_chat_msg")) return;
    ChatRecord record;
    r.u32At(8, record.senderId);
    record.receiverId = ownId();
    r.u8At(12, record.flag);
    uint32_t time = 0;
    r.u32At(13, time);
    record.time = tagDWORDTime::fromValue(time);
    record.text = social_reading::chatTextOf(r, 21, length, kMaxChatBytes);
    addChat(record.senderId, record);
    const uint32_t other = record.senderId == ownId() ? record.receiverId : record.senderId;
    if (m_screens.chatLine && m_screens.chatLine(record)) return;
    // A line from a player who is no friend has no row to read it in, so it raises no badge
    // (setUnread answers only friends).
    setUnread(other, 0, 1);
}

void SocialStore::onGetChatMsg(const NetMsg& msg, int) {
    // Any answer ends the chat window's wait (PlayerState::ask): one for a friend without lines
    // holds none and names nobody. The awaited friend's lines show below once they are stored.
    const NetReader r(msg);
    uint32_t count = 0;
    r.u32At(12, count);
    if (count == 0) return;
    // Walk the records first: every one must lie inside the message.
    std::vector<ChatRecord> records;
    const auto readChat = [](const NetReader& r, size_t base, uint32_t length) {
        ChatRecord record;
        r.u32At(base, record.senderId);
        r.u32At(base + 4, record.receiverId);
        r.u8At(base + 8, record.flag);
        uint32_t time = 0;
        r.u32At(base + 9, time);
        record.time = tagDWORDTime::fromValue(time);
        record.text = social_reading::chatTextOf(r, base + kChatRecordFixed, length, kMaxChatBytes);
        return record;
    };
    if (!social_reading::readTextRecords(msg, "NET_SIS_get_chat_msg", 16, count, kChatRecordFixed,
                                         13, records, readChat))
        return;
    const uint32_t own = ownId();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        addChat(it->senderId == own ? it->receiverId : it->senderId, *it);
    // The friend awaited is shown once: another friend's answer later shows nothing again.
    if (m_chats.count(m_pendingChatFriend)) {
        const uint32_t awaited = m_pendingChatFriend;
        m_pendingChatFriend = kNoPlayer;
        if (m_screens.chatLoaded) m_screens.chatLoaded(awaited);
    }
}

void SocialStore::onGetFriend(const NetMsg& msg, int) {
    const NetReader r(msg);
    int32_t count = 0;
    r.i32At(8, count);
    if (count < 1) return;
    if (!social_reading::fits(msg, 12ull + 4ull * static_cast<uint64_t>(count),
                              "NET_SIS_get_friend"))
        return;
    m_friendIds.clear();
    for (int32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        r.u32At(12 + 4 * static_cast<size_t>(i), id);
        m_friendIds.push_back(id);
    }
    m_friendsLoaded = true;
    requestUnread();
}

void SocialStore::onGetNoReadMsg(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t counter = 0, count = 0;
    r.u32At(8, counter);
    r.u32At(12, count);
    if (!social_reading::fits(msg, 16ull + kUnreadPairBytes * count, "NET_SIS_get_no_read_msg"))
        return;
    m_unread.clear();
    m_messageCounter = counter;
    std::map<uint32_t, int32_t>& read = readCounts();
    std::map<uint32_t, int32_t> stillRead;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        int32_t unread = 0;
        const size_t at = 16 + kUnreadPairBytes * i;
        r.u32At(at, id);
        r.i32At(at + 4, unread);
        // A count for a player who is no friend would raise a badge with no row to clear it.
        if (unread < 1 || !isFriend(id) || stillRead.count(id)) continue;
        // Messages the player read here are not unread again; a server that counts fewer than
        // were read has been told of them some other way.
        const auto found = read.find(id);
        const int32_t seen = std::min(found == read.end() ? 0 : found->second, unread);
        stillRead[id] = seen;
        if (unread > seen) m_unread.emplace(id, unread - seen);
        requestChat(id);
    }
    // A friend the server counts nothing for has nothing left read.
    read.swap(stillRead);
    if (m_panel) m_panel->conversationsChanged();
    GameEventBus::instance()->post(SocialBadgeEvent());
}

void SocialStore::onGetMessageData(const NetMsg& msg, int) {
    const NetReader r(msg);
    int32_t count = 0;
    r.i32At(8, count);
    if (count < 1) return;
    if (!social_reading::fits(msg, 12ull + kMessageRecordBytes * static_cast<uint64_t>(count),
                              "NET_SIS_get_message_data"))
        return;
    m_messages.clear();
    // The newest notices, the last of the list, are the ones kept.
    const int32_t first = std::max(0, count - static_cast<int32_t>(kMaxServerMessages));
    for (int32_t i = first; i < count; ++i) {
        const size_t at = 12 + kMessageRecordBytes * static_cast<size_t>(i);
        ServerMessage message;
        r.u32At(at, message.playerId);
        r.textAt(at + 4, kNameBytes, message.name);
        r.u32At(at + 36, message.kind);
        message.hero = social_reading::readHero(r, at + 40);
        uint32_t time = 0;
        r.u32At(at + 47, time);
        message.time = tagDWORDTime::fromValue(time);
        m_messages.push_back(std::move(message));
    }
    if (m_panel) m_panel->conversationsChanged();
}

void SocialStore::onGetFriendSign(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t count = 0;
    r.u32At(8, count);
    if (count == 0) return;
    std::vector<FriendRecord> records;
    if (!social_reading::readPlayerRecords(msg, "NET_SIS_get_friend_sign", count, records)) return;
    m_friends.clear();
    for (FriendRecord& record : records) m_friends.emplace(record.friendId, std::move(record));
    if (m_panel) m_panel->friendListChanged();
    requestLastChats();
}

void SocialStore::onAddFriendMessage(const NetMsg& msg, int) {
    const NetReader r(msg);
    ServerMessage message;
    r.u32At(8, message.playerId);
    r.textAt(12, kNameBytes, message.name);
    uint32_t quality = 0, stars = 0, elite = 0, time = 0;
    r.i32At(44, message.hero.heroType);
    r.u32At(48, quality);
    r.u32At(52, stars);
    r.u32At(56, elite);
    r.u32At(60, time);
    r.u32At(64, message.kind);
    message.hero.quality = static_cast<uint8_t>(quality);
    message.hero.stars = static_cast<uint8_t>(stars);
    message.hero.elite = static_cast<uint8_t>(elite);
    message.time = tagDWORDTime::fromValue(time);
    // An acceptance by a friend already held, or a notice stored already, changes nothing.
    if (message.kind == ServerMessage::kAccepted && isFriend(message.playerId)) return;
    for (const ServerMessage& kept : m_messages)
        if (kept.playerId == message.playerId && kept.kind == message.kind &&
            kept.time == message.time)
            return;
    keepMessage(message);
    // The open panel changes the one row each notice changes.
    switch (message.kind) {
        case ServerMessage::kRequest:
            cue(cueText("sb_apply_become_you_friend", message.name));
            refreshFriendRequests();
            break;
        case ServerMessage::kAccepted:
            cue(cueText("agree_friend_apply_string", message.name));
            if (m_panel) m_panel->noticeAdded();
            if (befriend(message) && m_panel) m_panel->friendAdded(message.playerId);
            break;
        case ServerMessage::kRefused:
            cue(cueText("disagree_friend_apply_string", message.name));
            if (m_panel) m_panel->noticeAdded();
            break;
        case ServerMessage::kDeleted: {
            cue(cueText("you_have_be_delete", message.name));
            const bool held = isFriend(message.playerId);
            removeFriend(message.playerId);
            if (m_panel) {
                if (held) m_panel->friendRemoved(message.playerId);
                m_panel->noticeAdded();
            }
            break;
        }
        default: break;
    }
}

void SocialStore::onChangeSign(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t result = 0;
    r.u32At(8, result);
    static const char* const kCues[] = {"change_sign_success", "change_sign_too_long",
                                        "hero_is_not_exist"};
    if (result < 3) cue(StringTable::shared().get(kCues[result]));
}

void SocialStore::onGetFriendCircle(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t count = 0;
    r.u32At(8, count);
    if (!social_reading::fits(msg, 12ull + kCircleRecordBytes * count, "NET_SIS_get_friend_circle"))
        return;
    m_circle.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 12 + kCircleRecordBytes * i;
        CircleEntry entry;
        r.u32At(at, entry.friendId);
        r.u32At(at + 4, entry.kind);
        for (size_t v = 0; v < 3; ++v) r.i32At(at + 8 + 4 * v, entry.values[v]);
        uint32_t time = 0;
        r.u32At(at + 20, time);
        entry.time = tagDWORDTime::fromValue(time);
        m_circle.emplace(time, entry);
    }
    if (m_panel) m_panel->buildCircleList();
}

void SocialStore::onGetLastChatMsg(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t count = 0;
    r.u32At(8, count);
    if (count == 0) return;
    std::vector<LastChat> chats;
    const auto readLastChat = [](const NetReader& r, size_t base, uint32_t length) {
        LastChat chat;
        r.u32At(base, chat.friendId);
        uint32_t time = 0;
        r.u32At(base + 4, time);
        chat.time = tagDWORDTime::fromValue(time);
        chat.text = social_reading::chatTextOf(r, base + kLastChatFixed, length, kMaxChatBytes);
        return chat;
    };
    if (!social_reading::readTextRecords(msg, "NET_SIS_get_last_chat_msg", 12, count,
                                         kLastChatFixed, 8, chats, readLastChat))
        return;
    m_lastChats.clear();
    for (LastChat& chat : chats) m_lastChats.emplace(chat.friendId, std::move(chat));
}

void SocialStore::onSearchPlayerResult(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t count = 0;
    r.u32At(8, count);
    if (count == 0) return;
    std::vector<FriendRecord> players;
    if (!social_reading::readPlayerRecords(msg, "NET_SIS_search_player_result", count, players))
        return;
    if (m_screens.playersFound) m_screens.playersFound(players);
}
