#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/SocialRecords.h"
#include "game/ui/UILoader.h"

// The rows of the social panel's three lists. Until the friend screens are built they keep
// what they are given and draw only their layout: a friend row its friend, a conversation row
// its entry and count, a circle row its feed entry.

// One friend of the friend list.
class FriendButton : public CCLayer {
public:
    static FriendButton* create();
    void setFriend(uint32_t friendId) { m_friendId = friendId; }
    uint32_t friendId() const { return m_friendId; }

private:
    uint32_t m_friendId = 0;
};

// One conversation: a friend with unread messages (kind 0) or a server notice.
class FriendInfoButton : public CCLayer {
public:
    struct Entry {
        uint32_t playerId = 0;
        ShownHero hero;
        std::string name;
        uint32_t kind = 0;
        tagDWORDTime time;
        std::string text;
        int32_t count = 0;
        bool hasLastMessage = false;  // false: no record has arrived, no time or text shown
    };

    static FriendInfoButton* create();
    void setEntry(const Entry& entry) { m_entry = entry; }
    void setDeletable(bool deletable) { m_deletable = deletable; }
    void refreshLastMessage(int32_t count) { m_entry.count = count; }

    const Entry& entry() const { return m_entry; }
    bool deletable() const { return m_deletable; }

private:
    Entry m_entry;
    bool m_deletable = true;
};

// One entry of the friend circle.
class FriendGroupButton : public CCLayer {
public:
    static FriendGroupButton* create();
    void setFeed(const CircleEntry& entry) { m_entry = entry; }
    const CircleEntry& feed() const { return m_entry; }

private:
    CircleEntry m_entry;
};

class FriendButtonLoader : public UILoader<FriendButton, CCLayerLoader, FriendButtonLoader> {};
class FriendInfoButtonLoader
    : public UILoader<FriendInfoButton, CCLayerLoader, FriendInfoButtonLoader> {};
class FriendGroupButtonLoader
    : public UILoader<FriendGroupButton, CCLayerLoader, FriendGroupButtonLoader> {};
