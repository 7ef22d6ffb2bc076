#pragma once
#include <cstdint>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

// The friend and chat data of the social panels. Start-up makes it in its place among the
// managers. What the main HUD asks of it so far: the friend-list request (counted) and the
// unread count, its pending count plus the friends' unread messages; the rest comes with the
// social screens.
class SocialStore : public f_singleton<SocialStore, static_instance_policy>,
                    public ClientStateHolder {
public:
    void requestFriendList() { ++m_friendListRequests; }
    int friendListRequests() const { return m_friendListRequests; }

    int32_t unreadCount() const { return m_unread; }
    void setUnreadCount(int32_t count) { m_unread = count; }

    // Nothing asked and nothing unread, before a new login.
    void reset() override {
        m_friendListRequests = 0;
        m_unread = 0;
    }

private:
    int m_friendListRequests = 0;
    int32_t m_unread = 0;
};
