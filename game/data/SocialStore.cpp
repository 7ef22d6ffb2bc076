#include "game/social/SocialStore.h"

#include <sys/time.h>

#include <numeric>

#include "engine/core/CCCommon.h"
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
#include "game/social/FreindChatLayer.h"
#include "game/social/NewFriendLayer.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/openPopup.h"
#include "game/ui/showSocialCue.h"

namespace {

// The fixed part of the world-chat request: header, own id and own name; the text and its
// terminator follow.
constexpr uint32_t kWorldChatFixedBytes = 44;
constexpr size_t kWorldChatNameOffset = 12;
// A request that carries one id or time after the header.
constexpr uint32_t kOneValueBytes = 12;
// The sign change's fixed part: header and hero type; the text and its terminator follow.
constexpr uint32_t kSignFixedBytes = 12;
// The answer to a friend request: header, requester, request time, answer.
constexpr uint32_t kAnswerBytes = 20;
// The chat window's place among the UI root's popups.
constexpr int kSocialStorePopupZ = 2;

const SocialStore::ChatList kNoChats;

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
};

}  // namespace

SocialStore::SocialStore()
    : m_chatWatch("the chat messages", [this] {
          m_pendingChatFriend = kNoPlayer;
          AnswerWatch::loseSilentSession("the chat messages");
      }) {
    NetDispatcher::instance()->setSubscribed(this, kSocialStoreSubscriptions, true);
    GameEventBus::instance()->subscribe(MsgboxResultEvent::kId, this, &SocialStore::onMsgboxResult);
}

SocialStore::~SocialStore() {
    forgetDeleteBox();
    NetDispatcher::instance()->setSubscribed(this, kSocialStoreSubscriptions, false);
    GameEventBus::instance()->unsubscribe(MsgboxResultEvent::kId, this,
                                          &SocialStore::onMsgboxResult);
}

// --- Requests ----------------------------------------------------------------------------------

bool SocialStore::send(const NetWriter& request) {
    return PlayerState::instance()->send(request);
}

bool SocialStore::sendId(const char* name, uint32_t id) {
    NetWriter request(name, kOneValueBytes);
    request.u32At(NetMsgHeader::kBytes, id);
    return send(request);
}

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
    if (m_friendsLoaded) return;
    send(NetWriter("NET_SIC_get_friend", NetMsgHeader::kBytes));
}

void SocialStore::requestUnread() {
    if (m_friendIds.empty()) return;
    NetWriter request("NET_SIC_get_no_read_msg",
                      static_cast<uint32_t>(12 + 4 * m_friendIds.size()));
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

void SocialStore::deleteFriend(uint32_t friendId) {
    if (friendId == kNoPlayer || !isFriend(friendId)) return;
    const FriendRecord* record = findFriend(friendId);
    if (!record) return;
    if (!sendId("NET_SIC_delete_friend", friendId)) return;
    showSocialCue(fillPlaceholder(StringTable::shared().get("you_have_delete_this_friend"), 's',
                                  record->name));
    removeFriend(friendId);
    if (m_panel) m_panel->friendListChanged();
}

void SocialStore::confirmDeleteFriend(uint32_t friendId) {
    const FriendRecord* record = findFriend(friendId);
    if (!record) return;
    forgetDeleteBox();
    StringTable& strings = StringTable::shared();
    m_deleteBox = CommonMsgbox::show(
        getUIRoot(), kDeleteFriendTag, strings.get("notice"),
        fillPlaceholder(strings.get("you_sure_delete_this_friend"), 's', record->name));
    if (!m_deleteBox) return;
    m_deleteBox->retain();
    m_pendingDeleteFriend = friendId;
}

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
        if (message.playerId != playerId || message.time != time) continue;
        if (deleted == 1) message.deleted = 1;
        if (accepted == 1) {
            message.accepted = 1;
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
    addFriend(message.playerId, message.name, message.hero, "");
    m_friendIds.push_back(message.playerId);
    return true;
}

void SocialStore::keepMessage(const ServerMessage& message) {
    m_messages.push_back(message);
    if (m_messages.size() > kMaxServerMessages)
        m_messages.erase(m_messages.begin(),
                         m_messages.begin() +
                             static_cast<std::ptrdiff_t>(m_messages.size() - kMaxServerMessages));
}

bool SocialStore::requestAddFriend(uint32_t playerId) {
    if (playerId == ownId()) return false;
    if (playerId != kNoPlayer && isFriend(playerId)) {
        showSocialCue(StringTable::shared().get("you_have_this_friend"));
        return false;
    }
    NetWriter request("NET_SIC_add_friend", kOneValueBytes);
    request.u32At(NetMsgHeader::kBytes, playerId);
    if (!send(request)) return false;
    showSocialCue(StringTable::shared().get("you_have_send_add_friend_info"));
    return true;
}

bool SocialStore::answerFriendRequest(uint32_t requesterId, const tagDWORDTime& time,
                                      uint32_t answer) {
    if (requesterId != kNoPlayer && isFriend(requesterId)) {
        showSocialCue(StringTable::shared().get("you_have_this_friend"));
        return true;
    }
    NetWriter request("NET_SIC_add_friend_result", kAnswerBytes);
    request.u32At(NetMsgHeader::kBytes, requesterId);
    request.u32At(NetMsgHeader::kBytes + 4, time.value());
    request.u32At(NetMsgHeader::kBytes + 8, answer);
    return send(request);
}

bool SocialStore::sendWorldChat(const std::string& text) {
    std::string filtered = text;
    if (filterText(filtered, f_filter_data::instance()->words()) == kTextBadCharacter ||
        text.size() > kMaxWorldChatBytes) {
        showSocialCue(StringTable::shared().get("chat_ban"));
        return false;
    }
    const uint32_t now = nowMs();
    if (now - m_lastWorldChat < kWorldChatIntervalMs) {
        showSocialCue(StringTable::shared().get("world_chat_time_limit"));
        return false;
    }
    const PlayerRecord& own = PlayerState::instance()->record();
    NetWriter request("NET_SIC_world_msg",
                      static_cast<uint32_t>(kWorldChatFixedBytes + text.size() + 1));
    request.u32At(8, own.playerId());
    // The name fills its array whole when it is 32 bytes long, with no terminator.
    const std::string name = own.name().substr(0, kNameBytes);
    request.bytesAt(kWorldChatNameOffset, name.data(), name.size());
    request.bytesAt(kWorldChatFixedBytes, text.data(), text.size());
    if (!send(request)) return false;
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
    m_requestedHero = heroType;
    m_requestedSignature = text;
    return true;
}

void SocialStore::requestVisit(uint32_t playerId) {
    if (m_visitor) m_visitor(playerId);
}

void SocialStore::openChat(uint32_t friendId) {
    if (friendId == kNoPlayer || !isFriend(friendId)) return;
    CCLayer* root = getUIRoot();
    auto* window = dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", root));
    if (!window)
        window = dynamic_cast<FreindChatLayer*>(
            openPopup(FreindChatLayer::kLayout, "FreindChatLayer", FreindChatLayerLoader::loader(),
                      root, root, 1, 1, 1, kSocialStorePopupZ, 0));
    if (!window) return;
    window->showFriend(friendId);
    if (m_panel) m_panel->setVisible(false);
}

void SocialStore::loadChatMessages(uint32_t friendId) {
    auto* window = dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", getUIRoot()));
    if (!window) return;
    if (m_chats.count(friendId)) {
        window->showStoredMessages(friendId);
        return;
    }
    requestChat(friendId);
    m_pendingChatFriend = friendId;
    m_chatWatch.arm();
}

uint32_t SocialStore::nowMs() const {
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

int32_t SocialStore::badgeCount() const {
    // Unsigned sums: counts come from the server and may be anything.
    uint32_t sum = m_messageCounter;
    for (const auto& entry : m_unread) sum += static_cast<uint32_t>(entry.second);
    return static_cast<int32_t>(sum);
}

bool SocialStore::isFriend(uint32_t playerId) const {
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
    m_friends.emplace(friendId, std::move(record));
}

void SocialStore::addChat(uint32_t friendId, const ChatRecord& record) {
    ChatList& list = m_chats[friendId];
    list.push_back(record);
    while (list.size() > kMaxChatRecords) list.pop_front();
    m_chatActivity[friendId] = ++m_chatsAdded;
    if (m_chats.size() > kMaxConversations) dropQuietestConversation(friendId);
}

void SocialStore::dropQuietestConversation(uint32_t friendId) {
    auto quietest = m_chatActivity.end();
    for (auto it = m_chatActivity.begin(); it != m_chatActivity.end(); ++it)
        if (it->first != friendId &&
            (quietest == m_chatActivity.end() || it->second < quietest->second))
            quietest = it;
    if (quietest == m_chatActivity.end()) return;
    const uint32_t dropped = quietest->first;
    m_chatActivity.erase(quietest);
    m_chats.erase(dropped);
    if (m_unread.erase(dropped) == 0) return;
    if (m_panel) m_panel->conversationsChanged();
    GameEventBus::instance()->post(SocialBadgeEvent());
}

void SocialStore::removeFriend(uint32_t friendId) {
    for (auto it = m_friendIds.begin(); it != m_friendIds.end(); ++it) {
        if (*it == friendId) {
            m_friendIds.erase(it);
            break;
        }
    }
    m_friends.erase(friendId);
}

void SocialStore::setUnread(uint32_t friendId, int32_t value, int32_t increment) {
    if (increment == 1) {
        auto inserted = m_unread.emplace(friendId, 1);
        if (!inserted.second)
            inserted.first->second =
                static_cast<int32_t>(static_cast<uint32_t>(inserted.first->second) + 1u);
    } else {
        m_unread[friendId] = value;
    }
    if (m_panel) m_panel->onUnreadChanged(friendId, value, increment);
    GameEventBus::instance()->post(SocialBadgeEvent());
}

void SocialStore::showMainPanel() {
    if (m_panel) m_panel->setVisible(true);
}

void SocialStore::refreshFriendRequests() {
    if (m_panel) m_panel->refreshRequestBadge();
    if (auto* list = dynamic_cast<NewFriendLayer*>(findPopup("NewFriendLayer", getUIRoot())))
        list->requestsChanged();
}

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
    m_chatWatch.disarm();
}

// Any answer of the tag ends the wait; only the box the store opened deletes, and only its
// friend.
void SocialStore::onMsgboxResult(const GameEvent& event) {
    const auto& result = static_cast<const MsgboxResultEvent&>(event);
    if (result.tag != kDeleteFriendTag) return;
    const bool ours = m_deleteBox && result.box == m_deleteBox;
    const uint32_t friendId = m_pendingDeleteFriend;
    forgetDeleteBox();
    if (ours && result.ok != 0) deleteFriend(friendId);
}
