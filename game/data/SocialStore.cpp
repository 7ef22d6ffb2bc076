/*
 * Keeps the client's copy of friends, notices, chats and unread counts, and sends the player's
 * social requests through PlayerState. Deleting a friend, chatting and changing the sign touch
 * that copy only after the request was sent; the open panel, the screens' callbacks and the badge
 * event then learn of changes that concern them. Friendship is held twice, as an id list that
 * isFriend() and the list requests read and as records by id, and both must change together.
 * clear() empties the account's lists but leaves the read marks, which are tied to a player id.
 */
#include "game/data/SocialStore.h"

#include <sys/time.h>

#include <algorithm>
#include <limits>

#include "engine/core/CCCommon.h"
#include "engine/core/CCObject.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/f_filter_data.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/TextCheck.h"
#include "game/foundation/hashName.h"

namespace {

// The fixed part of the world-chat request: header, own id and own name; the text and its
// terminator follow.
constexpr uint32_t kWorldChatFixedBytes = 44;
// The 8-byte header and the 4-byte id come first; the name's 32 bytes then end at 44, where the
// text starts.
constexpr size_t kWorldChatNameOffset = 12;
// A request that carries one id or time after the header.
constexpr uint32_t kOneValueBytes = 12;
// The sign change's fixed part: header and hero type; the text and its terminator follow.
constexpr uint32_t kSignFixedBytes = 12;
// The answer to a friend request: header, requester, request time, answer.
constexpr uint32_t kAnswerBytes = 20;
// A chat line's fixed part: header, friend id and flag; the text follows, unterminated.
constexpr uint32_t kChatFixedBytes = 13;
// The name search: header and the name's 32 bytes, the last always 0.
constexpr uint32_t kSearchBytes = 8 + SocialStore::kNameBytes;
// The answers the player waits on.
constexpr char kChatAnswer[] = "NET_SIS_get_chat_msg";
constexpr char kSearchAnswer[] = "NET_SIS_search_player_result";

// Lets messagesOf() return a reference even for a friend without a conversation.
const SocialStore::ChatList kNoChats;

// The constructor and the destructor both pass this one table, so whatever is subscribed is also
// unsubscribed. Each size is the least a reply needs for its fixed part; handlers still have to
// check the variable part.
const NetSubscription<SocialStore> kSocialStoreSubscriptions[] = {
    {"NET_SIS_world_msg", &SocialStore::onWorldMsg, NetMsgSize::atLeast(48)},
    {"NET_SIS_send_chat_msg", &SocialStore::onSendChatMsg, NetMsgSize::atLeast(21)},
    {"NET_SIS_get_chat_msg", &SocialStore::onGetChatMsg, NetMsgSize::atLeast(16)},
    {"NET_SIS_get_friend", &SocialStore::onGetFriend, NetMsgSize::atLeast(12)},
    {"NET_SIS_get_no_read_msg", &SocialStore::onGetNoReadMsg, NetMsgSize::atLeast(16)},
    {"NET_SIS_get_message_data", &SocialStore::onGetMessageData, NetMsgSize::atLeast(12)},
    {"NET_SIS_get_friend_sign", &SocialStore::onGetFriendSign, NetMsgSize::atLeast(12)},
    {"NET_SIS_add_friend_message", &SocialStore::onAddFriendMessage, NetMsgSize::atLeast(68)},
    {"NET_SIS_change_sign", &SocialStore::onChangeSign, NetMsgSize::atLeast(12)},
    {"NET_SIS_get_friend_circle", &SocialStore::onGetFriendCircle, NetMsgSize::atLeast(12)},
    {"NET_SIS_get_last_chat_msg", &SocialStore::onGetLastChatMsg, NetMsgSize::atLeast(12)},
    {kSearchAnswer, &SocialStore::onSearchPlayerResult, NetMsgSize::atLeast(12)},
};

}  // namespace

SocialStore::SocialStore() {
    NetDispatcher::instance()->setSubscribed(this, kSocialStoreSubscriptions, true);
    GameEventBus* bus = GameEventBus::instance();
    bus->subscribe(MsgboxResultEvent::kId, this, &SocialStore::onMsgboxResult);
    bus->subscribe(AnswerLostEvent::kId, this, &SocialStore::onAnswerLost);
}

SocialStore::~SocialStore() {
    // The store holds a reference on an open delete box, which has to be given back before the
    // store goes.
    forgetDeleteBox();
    NetDispatcher::instance()->setSubscribed(this, kSocialStoreSubscriptions, false);
    GameEventBus* bus = GameEventBus::instance();
    bus->unsubscribe(MsgboxResultEvent::kId, this, &SocialStore::onMsgboxResult);
    bus->unsubscribe(AnswerLostEvent::kId, this, &SocialStore::onAnswerLost);
}

// --- Requests ----------------------------------------------------------------------------------

bool SocialStore::send(const NetWriter& request) {
    return PlayerState::instance()->send(request);
}

void SocialStore::cue(const std::string& text) const {
    if (m_screens.cue) m_screens.cue(text);
}

bool SocialStore::sendId(const char* name, uint32_t id) {
    NetWriter request(name, kOneValueBytes);
    request.u32At(NetMsgHeader::kBytes, id);
    return send(request);
}

// Sends the friend ids one after another behind the header, with no count: three friends make 8 +
// 12 = 20 bytes. Without friends nothing is sent.
void SocialStore::sendIds(const char* name) {
    if (m_friendIds.empty()) return;
    NetWriter request(name, static_cast<uint32_t>(NetMsgHeader::kBytes + 4 * m_friendIds.size()));
    size_t at = NetMsgHeader::kBytes;
    for (uint32_t id : m_friendIds) {
        request.u32At(at, id);
        at += 4;
    }
    send(request);
}

void SocialStore::requestFriends() {
    // clear() lowers this flag, so the list can be requested again afterwards.
    if (m_friendsLoaded) return;
    send(NetWriter("NET_SIC_get_friend", NetMsgHeader::kBytes));
}

void SocialStore::requestUnread() {
    if (m_friendIds.empty()) return;
    NetWriter request("NET_SIC_get_no_read_msg",
                      static_cast<uint32_t>(12 + 4 * m_friendIds.size()));
    // The current server time stands before the ids, which therefore start at 12 and not at 8 as
    // in sendIds().
    request.u32At(8, ServerClock::instance()->now().value());
    size_t at = 12;
    for (uint32_t id : m_friendIds) {
        request.u32At(at, id);
        at += 4;
    }
    send(request);
}

void SocialStore::requestChat(uint32_t friendId) {
    sendId("NET_SIC_get_chat_msg", friendId);
}

void SocialStore::requestLastChats() {
    sendIds("NET_SIC_get_last_chat_msg");
}

void SocialStore::requestFriendSigns() {
    sendIds("NET_SIC_get_friend_sign");
}

void SocialStore::requestMessages() {
    send(NetWriter("NET_SIC_get_message_data", NetMsgHeader::kBytes));
}

void SocialStore::requestCircle() {
    sendIds("NET_SIC_get_friend_circle");
}

// Uses ask() and not send() because the player waits for the result. Both searches name the same
// answer, so either one is ended by the same reply.
bool SocialStore::searchRecommended() {
    return PlayerState::instance()->ask(
        NetWriter("NET_SIC_search_player_by_recommend", NetMsgHeader::kBytes), kSearchAnswer,
        "the recommended players");
}

bool SocialStore::searchByName(const std::string& name) {
    // At most 31 bytes are taken, which leaves the last byte of the field 0. If a three-byte
    // character starts at byte 30, the cut at 31 falls on a continuation byte and moves back to
    // 30, dropping the character whole.
    size_t end = std::min(name.size(), kNameBytes - 1);
    // Back over continuation bytes to the lead byte of a sequence the cut would split.
    if (end < name.size())
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    NetWriter request("NET_SIC_search_player_by_name", kSearchBytes);
    request.bytesAt(NetMsgHeader::kBytes, name.data(), end);
    return PlayerState::instance()->ask(request, kSearchAnswer, "the players of a name");
}

void SocialStore::deleteFriend(uint32_t friendId) {
    if (friendId == kNoPlayer || !isFriend(friendId)) return;
    const FriendRecord* record = findFriend(friendId);
    if (!record) return;
    // When the request cannot be sent the friend stays, so the list does not differ from the
    // server's.
    if (!sendId("NET_SIC_delete_friend", friendId)) return;
    // The message must be built before removeFriend(), because record points into the map entry
    // that call erases.
    cue(fillPlaceholder(StringTable::shared().get("you_have_delete_this_friend"), 's',
                        record->name));
    removeFriend(friendId);
    if (m_panel) m_panel->friendListChanged();
}

void SocialStore::confirmDeleteFriend(uint32_t friendId) {
    const FriendRecord* record = findFriend(friendId);
    if (!record) return;
    // One box is tracked at a time: asking again lets go of the earlier one, whose result then no
    // longer deletes anybody.
    forgetDeleteBox();
    if (!m_screens.confirmDelete) return;
    m_deleteBox = m_screens.confirmDelete(*record);
    if (!m_deleteBox) return;
    // Retained so that the object, and with it its address, stays valid until onMsgboxResult()
    // compares it.
    m_deleteBox->retain();
    m_pendingDeleteFriend = friendId;
}

// Balances the retain of confirmDeleteFriend() and clears box and friend together, so that neither
// is left without the other. Calling it with no box open does no harm.
void SocialStore::forgetDeleteBox() {
    if (m_deleteBox) m_deleteBox->release();
    m_deleteBox = nullptr;
    m_pendingDeleteFriend = kNoPlayer;
}

void SocialStore::markMessage(uint32_t playerId, const tagDWORDTime& time, uint8_t deleted,
                              uint8_t accepted) {
    // A deletion the server is not told of would come back with the next list.
    if (deleted == 1 && !sendId("NET_SIC_delete_message", time.value())) return;
    for (ServerMessage& message : m_messages) {
        // Player and time together identify a notice, since one player may have caused several;
        // the first match is marked and the search ends.
        if (message.playerId != playerId || message.time != time) continue;
        if (deleted == 1) message.deleted = 1;
        if (accepted == 1) {
            message.accepted = 1;
            // The friend list is announced only when befriend() really added somebody, not for a
            // friend already held or one refused at the cap.
            if (befriend(message) && m_panel) m_panel->friendListChanged();
        }
        break;
    }
    if (m_panel) m_panel->conversationsChanged();
}

bool SocialStore::befriend(const ServerMessage& message) {
    // A friend already held is not listed twice.
    if (isFriend(message.playerId)) return false;
    if (m_friendIds.size() >= kMaxFriends) {
        // A flood of acceptances past the cap would write a line for each.
        if (!m_friendRefusalLogged)
            CCLog("SocialStore: %zu friends held; player %u and any later ones are not added",
                  m_friendIds.size(), message.playerId);
        m_friendRefusalLogged = true;
        return false;
    }
    m_friendRefusalLogged = false;
    // Both halves are needed: addFriend() stores only the record, and without the id isFriend()
    // would still answer false.
    addFriend(message.playerId, message.name, message.hero, "");
    m_friendIds.push_back(message.playerId);
    return true;
}

// Appends first and then trims from the front, so the oldest notices give way and the new one is
// kept.
void SocialStore::keepMessage(const ServerMessage& message) {
    m_messages.push_back(message);
    if (m_messages.size() > kMaxServerMessages)
        m_messages.erase(m_messages.begin(),
                         m_messages.begin() +
                             static_cast<std::ptrdiff_t>(m_messages.size() - kMaxServerMessages));
}

// True means only that the request went out; nobody is added to the friend list here.
bool SocialStore::requestAddFriend(uint32_t playerId) {
    if (playerId == ownId()) return false;
    if (playerId != kNoPlayer && isFriend(playerId)) {
        cue(StringTable::shared().get("you_have_this_friend"));
        return false;
    }
    NetWriter request("NET_SIC_add_friend", kOneValueBytes);
    request.u32At(NetMsgHeader::kBytes, playerId);
    if (!send(request)) return false;
    cue(StringTable::shared().get("you_have_send_add_friend_info"));
    return true;
}

bool SocialStore::answerFriendRequest(uint32_t requesterId, const tagDWORDTime& time,
                                      uint32_t answer) {
    if (requesterId != kNoPlayer && isFriend(requesterId)) {
        cue(StringTable::shared().get("you_have_this_friend"));
        // True although nothing is sent: the friendship the request was for already exists.
        return true;
    }
    NetWriter request("NET_SIC_add_friend_result", kAnswerBytes);
    request.u32At(NetMsgHeader::kBytes, requesterId);
    request.u32At(NetMsgHeader::kBytes + 4, time.value());
    request.u32At(NetMsgHeader::kBytes + 8, answer);
    return send(request);
}

bool SocialStore::sendChat(uint32_t friendId, const std::string& text, uint8_t flag,
                           ChatRecord& sent) {
    // The text's length follows from the message's size alone: 5 bytes of text make an 18-byte
    // request.
    NetWriter request("NET_SIC_send_chat_msg",
                      static_cast<uint32_t>(kChatFixedBytes + text.size()));
    request.u32At(NetMsgHeader::kBytes, friendId);
    request.u8At(NetMsgHeader::kBytes + 4, flag);
    request.bytesAt(kChatFixedBytes, text.data(), text.size());
    if (!send(request)) return false;
    // Filled only after a successful send, so on false the caller's record is unchanged and no
    // message appears in the conversation. The time is the client's estimate of the server's time.
    sent.senderId = ownId();
    sent.receiverId = friendId;
    sent.flag = flag;
    sent.time = ServerClock::instance()->now();
    sent.text = text;
    addChat(friendId, sent);
    return true;
}

bool SocialStore::sendWorldChat(const std::string& text) {
    // The filter works on a copy that serves only for its verdict; the request carries the text as
    // given. The length limit counts bytes, not characters.
    std::string filtered = text;
    if (filterText(filtered, f_filter_data::instance()->words()) == kTextBadCharacter ||
        text.size() > kMaxWorldChatBytes) {
        cue(StringTable::shared().get("chat_ban"));
        return false;
    }
    const uint32_t now = nowMs();
    // The unsigned difference survives the wrap of the 32-bit counter: from 4294967000 to 200 it
    // is 496 milliseconds.
    if (now - m_lastWorldChat < kWorldChatIntervalMs) {
        cue(StringTable::shared().get("world_chat_time_limit"));
        return false;
    }
    const PlayerRecord& own = PlayerState::instance()->record();
    // The extra byte is the text's terminator: 5 bytes of text make 44 + 5 + 1 = 50.
    NetWriter request("NET_SIC_world_msg",
                      static_cast<uint32_t>(kWorldChatFixedBytes + text.size() + 1));
    request.u32At(8, own.playerId());
    // The name fills its array whole when it is 32 bytes long, with no terminator.
    const std::string name = own.name().substr(0, kNameBytes);
    request.bytesAt(kWorldChatNameOffset, name.data(), name.size());
    request.bytesAt(kWorldChatFixedBytes, text.data(), text.size());
    if (!send(request)) return false;
    // Set only once the message is out, so a failed send does not make the player wait for the
    // interval.
    m_lastWorldChat = now;
    return true;
}

bool SocialStore::changeSign(int32_t heroType, const std::string& text) {
    NetWriter request("NET_SIC_change_sign",
                      static_cast<uint32_t>(kSignFixedBytes + text.size() + 1));
    request.i32At(8, heroType);
    request.bytesAt(kSignFixedBytes, text.data(), text.size());
    // Values the server never got are not shown as asked for.
    if (!send(request)) return false;
    // Remembered as requested values only; the shown hero and signature are not changed here.
    m_requestedHero = heroType;
    m_requestedSignature = text;
    return true;
}

void SocialStore::requestVisit(uint32_t playerId) {
    if (m_visitor) m_visitor(playerId);
}

void SocialStore::openChat(uint32_t friendId) {
    if (friendId == kNoPlayer || !isFriend(friendId) || !m_screens.openChat) return;
    // The panel gives way only when the chat window did open, otherwise the player would be left
    // with neither.
    if (m_screens.openChat(friendId) && m_panel) m_panel->setPanelShown(false);
}

void SocialStore::loadChatMessages(uint32_t friendId) {
    // A conversation already held is reported at once, without asking the server.
    if (m_chats.count(friendId)) {
        if (m_screens.chatLoaded) m_screens.chatLoaded(friendId);
        return;
    }
    NetWriter request("NET_SIC_get_chat_msg", kOneValueBytes);
    request.u32At(NetMsgHeader::kBytes, friendId);
    // The friend is noted only if the wait began; onAnswerLost() clears the note when the answer
    // does not come.
    if (PlayerState::instance()->ask(request, kChatAnswer, "the chat messages"))
        m_pendingChatFriend = friendId;
}

uint32_t SocialStore::nowMs() const {
    // An installed clock replaces the system's; it too must count milliseconds, because the chat
    // interval is measured with it.
    if (m_clock) return m_clock();
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0) return 0;
    // Kept in 32 bits on purpose: only differences are compared, as unsigned values.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_usec) / 1000u);
}

uint32_t SocialStore::ownId() const {
    return PlayerState::instance()->record().playerId();
}

// --- Queries -----------------------------------------------------------------------------------

const SocialStore::ChatList& SocialStore::messagesOf(uint32_t friendId) const {
    // Looked up with find() because operator[] would create an empty conversation, which
    // loadChatMessages() would then take for a loaded one.
    const auto found = m_chats.find(friendId);
    return found == m_chats.end() ? kNoChats : found->second;
}

const FriendRecord* SocialStore::findFriend(uint32_t friendId) const {
    const auto found = m_friends.find(friendId);
    return found == m_friends.end() ? nullptr : &found->second;
}

int32_t SocialStore::unreadCount(uint32_t friendId) const {
    const auto found = m_unread.find(friendId);
    return found == m_unread.end() ? 0 : found->second;
}

// Adds the message counter to every friend's unread count: a counter of 2 with counts 3 and 1
// shows 6.
int32_t SocialStore::badgeCount() const {
    // Unsigned sums: counts come from the server and may be anything.
    uint32_t sum = m_messageCounter;
    for (const auto& entry : m_unread) sum += static_cast<uint32_t>(entry.second);
    return static_cast<int32_t>(sum);
}

bool SocialStore::isFriend(uint32_t playerId) const {
    // Goes by the id list, not the records, so an id without a record still counts as a friend;
    // findFriend() can then return null.
    for (uint32_t id : m_friendIds)
        if (id == playerId) return true;
    return false;
}

// --- Local operations --------------------------------------------------------------------------

void SocialStore::addFriend(uint32_t friendId, const std::string& name, const ShownHero& hero,
                            const std::string& signature) {
    FriendRecord record;
    record.friendId = friendId;
    record.name = name.substr(0, kNameBytes);
    record.hero = hero;
    record.signature = signature;
    // A record already held for this id stays as it is, since emplace does not overwrite.
    m_friends.emplace(friendId, std::move(record));
}

void SocialStore::addChat(uint32_t friendId, const ChatRecord& record) {
    ChatList& list = m_chats[friendId];
    list.push_back(record);
    while (list.size() > kMaxChatRecords) list.pop_front();
    // A running number serves as the time of last activity: the larger it is, the more recently
    // the conversation got a message.
    m_chatActivity[friendId] = ++m_chatsAdded;
    // The friend just written to is passed along so that his own conversation is not the one
    // dropped.
    if (m_chats.size() > kMaxConversations) dropQuietestConversation(friendId);
}

void SocialStore::dropQuietestConversation(uint32_t friendId) {
    // Finds the smallest activity number apart from friendId's. With 3 for friend 7, 1 for friend
    // 9 and 5 for friend 12, a message with 12 drops the conversation with 9.
    auto quietest = m_chatActivity.end();
    for (auto it = m_chatActivity.begin(); it != m_chatActivity.end(); ++it)
        if (it->first != friendId &&
            (quietest == m_chatActivity.end() || it->second < quietest->second))
            quietest = it;
    // Only conversations with an activity number can be chosen; if there is no other, all are
    // kept.
    if (quietest == m_chatActivity.end()) return;
    // Copied first, because erasing the entry invalidates the iterator.
    const uint32_t dropped = quietest->first;
    m_chatActivity.erase(quietest);
    m_chats.erase(dropped);
    // The unread count goes with its conversation; when there was none, the badge is unchanged and
    // nobody needs telling.
    if (m_unread.erase(dropped) == 0) return;
    if (m_panel) m_panel->conversationsChanged();
    GameEventBus::instance()->post(SocialBadgeEvent());
}

void SocialStore::removeFriend(uint32_t friendId) {
    for (auto it = m_friendIds.begin(); it != m_friendIds.end(); ++it) {
        if (*it == friendId) {
            m_friendIds.erase(it);
            // The loop must end here, as the erase has invalidated its iterator.
            break;
        }
    }
    m_friends.erase(friendId);
}

void SocialStore::setUnread(uint32_t friendId, int32_t value, int32_t increment) {
    // Counts for strangers are ignored, so they cannot raise the badge.
    if (!isFriend(friendId)) return;
    if (increment == 1) {
        // With increment 1 the value is not used: a first message starts the count at 1, a later
        // one adds 1. The addition is unsigned because a signed overflow would be undefined.
        auto inserted = m_unread.emplace(friendId, 1);
        if (!inserted.second)
            inserted.first->second =
                static_cast<int32_t>(static_cast<uint32_t>(inserted.first->second) + 1u);
    } else {
        int32_t& count = m_unread[friendId];
        // A count lowered is read: the next login's count still holds those messages. The
        // server's counts can be anything: the marks stop at the largest count it can send.
        if (value < count) {
            // Adds what was just read to the marks: 4 marked before and a count lowered from 5 to
            // 2 make 4 + 5 - 2 = 7. A negative value counts as 0, so no more than the old count is
            // added.
            int32_t& read = readCounts()[friendId];
            read = static_cast<int32_t>(std::min<int64_t>(
                int64_t{read} + count - std::max(value, 0), std::numeric_limits<int32_t>::max()));
        }
        // Stored after the marks, which need the old count, and before the panel and the event,
        // whose receivers may read the new one.
        count = value;
    }
    if (m_panel) m_panel->onUnreadChanged(friendId, value, increment);
    GameEventBus::instance()->post(SocialBadgeEvent());
}

std::map<uint32_t, int32_t>& SocialStore::readCounts() {
    // The marks belong to one player: they are emptied when the own id has changed, so every
    // access has to go through here and not straight to the map.
    if (m_readBy != ownId()) {
        m_readCounts.clear();
        m_readBy = ownId();
    }
    return m_readCounts;
}

void SocialStore::showMainPanel() {
    if (m_panel) m_panel->setPanelShown(true);
}

void SocialStore::refreshFriendRequests() {
    if (m_panel) m_panel->refreshRequestBadge();
    if (m_screens.requestsChanged) m_screens.requestsChanged();
}

// The read marks stay, because the same player's next login still needs them; readCounts() drops
// them for another player. The activity counter also runs on, so later messages still get larger
// numbers.
void SocialStore::clear() {
    m_friendsLoaded = false;
    m_friendIds.clear();
    m_friends.clear();
    m_unread.clear();
    m_messages.clear();
    m_circle.clear();
    m_lastChats.clear();
    m_chats.clear();
    m_chatActivity.clear();
    m_friendRefusalLogged = false;
    m_requestedHero = -1;
    m_requestedSignature.clear();
}

// Any answer of the tag ends the wait; only the box the store opened deletes, and only its
// friend.
void SocialStore::onMsgboxResult(const GameEvent& event) {
    const auto& result = static_cast<const MsgboxResultEvent&>(event);
    if (result.tag != kDeleteFriendTag) return;
    // A box names itself by its whole object, which the base it is kept as may not start.
    const bool ours = m_deleteBox && result.box == dynamic_cast<const void*>(m_deleteBox);
    // Taken before forgetDeleteBox(), which resets it. Forgetting first also means that the box is
    // already released when deleteFriend() calls the panel and the screens.
    const uint32_t friendId = m_pendingDeleteFriend;
    forgetDeleteBox();
    if (ours && result.ok != 0) deleteFriend(friendId);
}

// The chat window's wait ended without its answer: the friend is no longer awaited.
void SocialStore::onAnswerLost(const GameEvent& event) {
    // The event names the lost answer by the hash of its message name; other lost answers leave
    // the awaited friend alone.
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(kChatAnswer))
        m_pendingChatFriend = kNoPlayer;
}
