#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/social/SocialRecords.h"
#include "game/ui/UILoader.h"

// The row of the friend circle. Until the circle's screen is built it keeps its feed entry and
// draws only its layout.

// One entry of the friend circle.
class FriendGroupButton : public CCLayer {
public:
    static FriendGroupButton* create();
    void setFeed(const CircleEntry& entry) { m_entry = entry; }
    const CircleEntry& feed() const { return m_entry; }

private:
    CircleEntry m_entry;
};

class FriendGroupButtonLoader
    : public UILoader<FriendGroupButton, CCLayerLoader, FriendGroupButtonLoader> {};
