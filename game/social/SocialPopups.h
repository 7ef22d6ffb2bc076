#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/social/SocialRecords.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The popups the social panel opens, until the friend screens are built: each is its layout
// alone (a tap outside closes it and leaves the panel hidden); the chat window keeps its friend
// and counts the messages it was given.

// The friend chat window.
class FreindChatLayer : public PopLayer {
public:
    static FreindChatLayer* create();
    void setFriendId(uint32_t friendId) { m_friendId = friendId; }
    uint32_t friendId() const { return m_friendId; }
    void addMessageRow(const ChatRecord&) { ++m_rows; }
    void showStoredMessages(uint32_t friendId) { m_friendId = friendId; }
    int rows() const { return m_rows; }

private:
    uint32_t m_friendId = 0;
    int m_rows = 0;
};

// The add-friend popup.
class AddFriendLayer : public PopLayer {
public:
    static AddFriendLayer* create();
};

// The friend request list.
class NewFriendLayer : public PopLayer {
public:
    static NewFriendLayer* create();
};

class FreindChatLayerLoader
    : public UILoader<FreindChatLayer, CCLayerLoader, FreindChatLayerLoader> {};
class AddFriendLayerLoader : public UILoader<AddFriendLayer, CCLayerLoader, AddFriendLayerLoader> {
};
class NewFriendLayerLoader : public UILoader<NewFriendLayer, CCLayerLoader, NewFriendLayerLoader> {
};
