#pragma once
#include <cstdint>
#include <string>

// What the social store tells the open social panel while it exists (the panel registers
// itself with SocialStore::setOpenPanel): which of its lists changed, an unread count, a world
// chat line, and whether it shows.
class SocialPanelView {
public:
    virtual ~SocialPanelView() = default;

    // The store's data behind a list changed: the panel rebuilds it when it next shows.
    virtual void friendListChanged() = 0;
    virtual void conversationsChanged() = 0;
    // One row changed, the rest of the list as it was: a friend appended to the friend list or
    // taken from it, a notice appended to the notices.
    virtual void friendAdded(uint32_t friendId) = 0;
    virtual void friendRemoved(uint32_t friendId) = 0;
    virtual void noticeAdded() = 0;
    // The friend circle arrived.
    virtual void buildCircleList() = 0;
    // A friend's unread count was set to value, or raised by one when increment is 1.
    virtual void onUnreadChanged(uint32_t friendId, int32_t value, int32_t increment) = 0;
    // The stored friend requests changed: the request badge follows them.
    virtual void refreshRequestBadge() = 0;
    virtual void addWorldChatLine(const std::string& name, const std::string& text,
                                  uint32_t playerId) = 0;
    // Shows or hides the panel (hidden behind a popup it opened).
    virtual void setPanelShown(bool shown) = 0;
};
