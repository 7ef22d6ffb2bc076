#pragma once
#include <cstdint>
#include <string>

#include "game/foundation/tagDWORDTime.h"

// The hero a player shows on his social card.
struct ShownHero {
    int32_t heroType = 0;
    uint8_t quality = 0;  // 1..4
    uint8_t stars = 0;
    uint8_t elite = 0;  // non-zero: elite
};

// One friend as the friend-record reply gives him.
struct FriendRecord {
    uint32_t friendId = 0;
    std::string name;  // up to its first zero byte, at most 32 bytes
    ShownHero hero;
    std::string signature;
};

// One chat message between the player and a friend.
struct ChatRecord {
    uint32_t senderId = 0;
    uint32_t receiverId = 0;
    uint8_t flag = 0;
    tagDWORDTime time;
    std::string text;
};

// A notice of the server about friend requests and friendships.
struct ServerMessage {
    // What the other player did.
    enum Kind : uint32_t { kRequest = 1, kAccepted = 2, kRefused = 3, kDeleted = 4 };

    uint32_t playerId = 0;  // the other player
    std::string name;
    uint32_t kind = 0;
    ShownHero hero;
    tagDWORDTime time;
    uint8_t deleted = 0;   // set on the client only
    uint8_t accepted = 0;  // set on the client only
};

// One entry of the friend circle, the feed of what friends did.
struct CircleEntry {
    uint32_t friendId = 0;
    uint32_t kind = 0;
    int32_t values[3] = {0, 0, 0};  // their meaning depends on the kind
    tagDWORDTime time;
};

// The last chat message with a friend.
struct LastChat {
    uint32_t friendId = 0;
    tagDWORDTime time;
    std::string text;
};
