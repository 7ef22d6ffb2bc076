#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;

// The little menu beside a tapped world-chat name ("layout/common/welechat_btn.ccbi"): visit
// the player's village or send him a friend request; either closes it, as does a tap outside.
// A layout without its two buttons traps.
class ChatMenuLayer : public PopLayer, public LayoutBindings<ChatMenuLayer> {
public:
    static constexpr char kLayout[] = "layout/common/welechat_btn.ccbi";

    static ChatMenuLayer* create();

    void setPlayerId(uint32_t playerId) { m_playerId = playerId; }
    uint32_t playerId() const { return m_playerId; }

    void onClickedSee(CCObject* sender, CCControlEvent event);
    void onClickedAdd(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<ChatMenuLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ChatMenuLayer& o, F&& f);
    static const LayoutButton<ChatMenuLayer> kButtons[];
    void onLayoutBound();

    CCControlButton* mSee = nullptr;  // held by the menu's tree
    CCControlButton* mAdd = nullptr;
    uint32_t m_playerId = 0xFFFFFFFFu;
};

class ChatMenuLayerLoader : public UILoader<ChatMenuLayer, CCLayerLoader, ChatMenuLayerLoader> {};
