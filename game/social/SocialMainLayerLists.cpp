// The social panel's three lists and its badges.

#include <algorithm>
#include <string>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/social/FriendButton.h"
#include "game/social/FriendGroupButton.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/readRow.h"
#include "game/ui/addChildAligned.h"

namespace {

constexpr int kSocialMainLayerListsAlignLeft = 0, kSocialMainLayerListsAlignCentre = 1,
              kSocialMainLayerListsAlignTop = 0;

// A notice's conversation row.
FriendInfoButton::Entry noticeEntry(const ServerMessage& message) {
    FriendInfoButton::Entry shown;
    shown.playerId = message.playerId;
    shown.hero = message.hero;
    shown.name = message.name;
    shown.kind = message.kind;
    shown.time = message.time;
    return shown;
}

}  // namespace

CCNode* SocialMainLayer::readRow(const char* layout, const char* className, CCNodeLoader* loader) {
    return ::readRow(layout, className, loader, this);
}

void SocialMainLayer::clearList(CCScrollView* list) {
    list->getContainer()->removeAllChildrenWithCleanup(true);
    list->updateTouchRects();
}

void SocialMainLayer::growList(CCScrollView* list, size_t k, float rowHeight) {
    const CCSize size = list->getContentSize();
    list->setContentSize(
        CCSize(size.width, std::max(size.height, static_cast<float>(k) * rowHeight)));
}

void SocialMainLayer::growListKeepingRows(CCScrollView* list, size_t k, float rowHeight) {
    const float before = list->getContentSize().height;
    growList(list, k, rowHeight);
    // Rows stand from the container's top: a taller container lifts them all.
    const float rise = list->getContentSize().height - before;
    if (rise == 0) return;
    if (CCArray* rows = list->getContainer()->getChildren())
        for (CCObject* child : *rows) {
            auto* row = static_cast<CCNode*>(child);
            row->setPositionY(row->getPositionY() + rise);
        }
}

void SocialMainLayer::addRow(CCScrollView* list, CCNode* row, size_t j, int hAlign) {
    const float pitch = row->getContentSize().height + kRowGap;
    addChildAligned(list->getContainer(), row, hAlign, kSocialMainLayerListsAlignTop,
                    CCPoint(0, static_cast<float>(j) * pitch));
}

void SocialMainLayer::scrollToTop(CCScrollView* list) {
    const float y = std::min(0.0f, list->getViewSize().height - list->getContentSize().height);
    list->setContentOffset(CCPoint(0, y), false);
    list->updateTouchRects();
}

void SocialMainLayer::update(float) {
    if (!isVisible()) return;
    if (!m_friendListStale && !m_friendsGained.empty()) appendFriendRows();
    if (m_friendListStale) rebuildFriendList();
    if (!m_conversationsStale && m_noticesGained > 0) appendNoticeRows();
    if (m_conversationsStale) rebuildConversations();
}

void SocialMainLayer::rebuildFriendList() {
    m_friendListStale = false;
    m_friendsGained.clear();
    refreshRequestBadge();
    SocialStore* store = SocialStore::instance();
    showFriendCount();
    clearList(m_friendSv);
    m_friendRows.clear();
    const std::vector<uint32_t>& all = store->friendIds();
    const std::vector<uint32_t> ids(
        all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), kMaxRows)));
    if (!ids.empty()) {
        m_friendSv->setContentSize(m_friendSv->getViewSize());
        growList(m_friendSv, ids.size(), kRowHeight);
        for (size_t j = 0; j < ids.size(); ++j) {
            auto* row = dynamic_cast<FriendButton*>(
                readRow(FriendButton::kLayout, "FriendButton", FriendButtonLoader::loader()));
            if (!row) CC_TRAP("the social panel's friend row cannot be read");
            row->setFriend(ids[j]);
            m_friendRows[ids[j]] = row;
            addRow(m_friendSv, row, j, kSocialMainLayerListsAlignCentre);
        }
    }
    scrollToTop(m_friendSv);
}

void SocialMainLayer::showFriendCount() {
    const std::string n = std::to_string(SocialStore::instance()->friendIds().size());
    StringTable& strings = StringTable::shared();
    if (m_friendNumOnline)
        m_friendNumOnline->setString(
            fillPlaceholder(strings.get("show_friend_num1"), 'd', n).c_str());
    if (m_friendNumAll)
        m_friendNumAll->setString(fillPlaceholder(strings.get("show_friend_num2"), 'd', n).c_str());
}

void SocialMainLayer::friendAdded(uint32_t friendId) {
    if (!isVisible() || m_friendListStale) {
        friendListChanged();
        return;
    }
    m_friendsGained.push_back(friendId);
}

// The friends gained are the store's last: the list shows every other one already.
void SocialMainLayer::appendFriendRows() {
    const std::vector<uint32_t>& all = SocialStore::instance()->friendIds();
    const size_t j = m_friendRows.size();
    const size_t n = m_friendsGained.size();
    const bool inPlace = all.size() == j + n && j + n <= kMaxRows &&
                         std::equal(m_friendsGained.begin(), m_friendsGained.end(),
                                    all.end() - static_cast<std::ptrdiff_t>(n)) &&
                         std::none_of(m_friendsGained.begin(), m_friendsGained.end(),
                                      [this](uint32_t id) { return m_friendRows.count(id) != 0; });
    if (!inPlace) {
        friendListChanged();
        return;
    }
    if (j == 0) m_friendSv->setContentSize(m_friendSv->getViewSize());
    growListKeepingRows(m_friendSv, j + n, kRowHeight);
    for (size_t i = 0; i < n; ++i) {
        auto* row = dynamic_cast<FriendButton*>(
            readRow(FriendButton::kLayout, "FriendButton", FriendButtonLoader::loader()));
        if (!row) CC_TRAP("the social panel's friend row cannot be read");
        row->setFriend(m_friendsGained[i]);
        m_friendRows[m_friendsGained[i]] = row;
        addRow(m_friendSv, row, j + i, kSocialMainLayerListsAlignCentre);
    }
    m_friendsGained.clear();
    m_friendSv->updateTouchRects();
    showFriendCount();
}

void SocialMainLayer::friendRemoved(uint32_t friendId) {
    // A conversation row of the friend goes with his record.
    if (m_conversationRows.count(friendId)) conversationsChanged();
    const auto found = m_friendRows.find(friendId);
    // With more friends than rows, one not shown yet would move up into the list.
    if (!isVisible() || m_friendListStale || found == m_friendRows.end() ||
        SocialStore::instance()->friendIds().size() != m_friendRows.size() - 1) {
        friendListChanged();
        return;
    }
    FriendButton* gone = found->second;
    m_friendRows.erase(found);
    const float y = gone->getPositionY();
    const float pitch = gone->getContentSize().height + kRowGap;
    m_friendSv->getContainer()->removeChild(gone, true);
    // The rows below it move up a place.
    for (const auto& entry : m_friendRows)
        if (entry.second->getPositionY() < y)
            entry.second->setPositionY(entry.second->getPositionY() + pitch);
    m_friendSv->updateTouchRects();
    showFriendCount();
}

size_t SocialMainLayer::conversationRowCount() const {
    const SocialStore* store = SocialStore::instance();
    size_t unread = 0;
    for (const auto& entry : store->unreadCounts())
        if (entry.second >= 1 && store->findFriend(entry.first)) ++unread;
    unread = std::min(unread, kMaxRows);
    const auto listed = std::count_if(
        store->serverMessages().begin(), store->serverMessages().end(),
        [](const auto& m) { return m.kind != ServerMessage::kRequest && m.deleted == 0; });
    return unread + std::min(static_cast<size_t>(listed), kMaxRows - unread);
}

void SocialMainLayer::noticeAdded() {
    const std::vector<ServerMessage>& messages = SocialStore::instance()->serverMessages();
    if (messages.empty()) return;
    const ServerMessage& message = messages.back();
    if (message.kind == ServerMessage::kRequest || message.deleted != 0) return;
    if (!isVisible() || m_conversationsStale) {
        conversationsChanged();
        return;
    }
    ++m_noticesGained;
}

// The notices gained are the store's last listed ones: their rows follow the others, which the
// list shows already.
void SocialMainLayer::appendNoticeRows() {
    const size_t shown = m_infoSv->getContainer()->getChildrenCount();
    const size_t n = m_noticesGained;
    if (conversationRowCount() != shown + n) {
        conversationsChanged();
        return;
    }
    std::vector<const ServerMessage*> gained;
    const std::vector<ServerMessage>& messages = SocialStore::instance()->serverMessages();
    for (auto it = messages.rbegin(); it != messages.rend() && gained.size() < n; ++it)
        if (it->kind != ServerMessage::kRequest && it->deleted == 0) gained.push_back(&*it);
    m_noticesGained = 0;
    growListKeepingRows(m_infoSv, shown + gained.size(), kRowHeight);
    // Oldest first; the first row sits one row pitch below the top.
    size_t j = shown + 1;
    for (auto it = gained.rbegin(); it != gained.rend(); ++it) {
        auto* row = dynamic_cast<FriendInfoButton*>(readRow(
            FriendInfoButton::kLayout, "FriendInfoButton", FriendInfoButtonLoader::loader()));
        if (!row) {
            CCLog("SocialMainLayer: %s cannot be read; the notice is not listed",
                  FriendInfoButton::kLayout);
            break;
        }
        row->setEntry(noticeEntry(**it));
        addRow(m_infoSv, row, j++, kSocialMainLayerListsAlignLeft);
    }
    m_infoSv->updateTouchRects();
}

void SocialMainLayer::rebuildConversations() {
    m_conversationsStale = false;
    m_noticesGained = 0;
    clearList(m_infoSv);
    m_conversationRows.clear();
    SocialStore* store = SocialStore::instance();
    const std::map<uint32_t, int32_t> unread = store->unreadCounts();
    const auto listed = [](const ServerMessage& m) {
        return m.kind != ServerMessage::kRequest && m.deleted == 0;
    };
    std::vector<ServerMessage> messages;
    for (const ServerMessage& message : store->serverMessages())
        if (listed(message)) messages.push_back(message);
    const size_t k = std::min(unread.size() + messages.size(), kMaxRows);
    growList(m_infoSv, k, kRowHeight);
    // The unread friends first, then as many of the newest notices as there is room for.
    size_t made = 0;
    // The first row sits one row pitch below the top.
    size_t j = 1;
    for (const auto& entry : unread) {
        if (made == kMaxRows) break;
        const FriendRecord* record = store->findFriend(entry.first);
        if (entry.second < 1 || !record) continue;
        auto* row = dynamic_cast<FriendInfoButton*>(readRow(
            FriendInfoButton::kLayout, "FriendInfoButton", FriendInfoButtonLoader::loader()));
        if (!row) {
            CCLog("SocialMainLayer: %s cannot be read; the list ends here",
                  FriendInfoButton::kLayout);
            break;
        }
        FriendInfoButton::Entry shown;
        shown.playerId = entry.first;
        shown.hero = record->hero;
        shown.name = record->name;
        shown.count = entry.second;
        // A friend whose records have not arrived yet shows no time or text.
        const SocialStore::ChatList& chats = store->messagesOf(entry.first);
        if (!chats.empty()) {
            shown.time = chats.back().time;
            shown.text = chats.back().text;
            shown.hasLastMessage = true;
        }
        row->setEntry(shown);
        row->setDeletable(false);
        m_conversationRows[entry.first] = row;
        addRow(m_infoSv, row, j++, kSocialMainLayerListsAlignLeft);
        ++made;
    }
    const size_t room = kMaxRows - made;
    if (messages.size() > room)
        messages.erase(messages.begin(),
                       messages.begin() + static_cast<std::ptrdiff_t>(messages.size() - room));
    for (const ServerMessage& message : messages) {
        auto* row = dynamic_cast<FriendInfoButton*>(readRow(
            FriendInfoButton::kLayout, "FriendInfoButton", FriendInfoButtonLoader::loader()));
        if (!row) break;
        row->setEntry(noticeEntry(message));
        addRow(m_infoSv, row, j++, kSocialMainLayerListsAlignLeft);
    }
    scrollToTop(m_infoSv);
    refreshChatBadge();
}

void SocialMainLayer::buildCircleList() {
    CCNode* container = m_groupSv->getContainer();
    if (container->getChildrenCount() > 0) return;
    clearList(m_groupSv);
    SocialStore* store = SocialStore::instance();
    const std::multimap<uint32_t, CircleEntry> entries = store->circle();
    const auto counted = [store](const CircleEntry& e) {
        return e.friendId != SocialStore::kNoPlayer && store->isFriend(e.friendId);
    };
    size_t k = 0;
    for (const auto& entry : entries)
        if (counted(entry.second)) ++k;
    k = std::min(k, kMaxRows);
    m_groupSv->setContentSize(m_groupSv->getViewSize());
    growList(m_groupSv, k, kCircleRowHeight);
    size_t j = 0;
    for (auto it = entries.rbegin(); it != entries.rend() && j < k; ++it) {
        if (!counted(it->second)) continue;
        auto* row = dynamic_cast<FriendGroupButton*>(readRow(
            FriendGroupButton::kLayout, "FriendGroupButton", FriendGroupButtonLoader::loader()));
        if (!row) break;
        const CircleEntry& entry = it->second;
        row->setFeed(entry.friendId, entry.kind, entry.values[0], entry.values[1], entry.values[2],
                     entry.time);
        addRow(m_groupSv, row, j++, kSocialMainLayerListsAlignLeft);
    }
    scrollToTop(m_groupSv);
}

void SocialMainLayer::refreshChatBadge() {
    const int32_t count = SocialStore::instance()->badgeCount();
    CCLabelTTF* number = counter("chat_num");
    const auto dot = m_dots.find("chat_hong");
    CCScale9Sprite* red = dot == m_dots.end() ? nullptr : dot->second;
    if (number) number->setVisible(count >= 1);
    if (red) red->setVisible(count >= 1);
    if (number && count >= 1) number->setString(std::to_string(count).c_str());
    GameEventBus::instance()->post(SocialBadgeEvent());
}

void SocialMainLayer::refreshRequestBadge() {
    if (!m_newNumBack || !m_newNum) return;
    const std::vector<ServerMessage>& messages = SocialStore::instance()->serverMessages();
    const auto requests = std::count_if(messages.begin(), messages.end(), [](const auto& m) {
        return m.kind == ServerMessage::kRequest && m.deleted == 0;
    });
    m_newNumBack->setVisible(requests > 0);
    m_newNum->setVisible(requests > 0);
    if (requests > 0) m_newNum->setString(std::to_string(requests).c_str());
}

void SocialMainLayer::onUnreadChanged(uint32_t friendId, int32_t value, int32_t increment) {
    const auto friendRow = m_friendRows.find(friendId);
    if (friendRow != m_friendRows.end()) friendRow->second->setFriend(friendId);
    // A list about to be rebuilt reads the new count from the store.
    const auto conversation = m_conversationRows.find(friendId);
    if (!m_conversationsStale && conversation != m_conversationRows.end()) {
        FriendInfoButton* row = conversation->second;
        row->refreshLastMessage(increment == 1 ? row->entry().count + 1 : 0);
    } else if (value != 0) {
        conversationsChanged();
    }
    refreshChatBadge();
}
