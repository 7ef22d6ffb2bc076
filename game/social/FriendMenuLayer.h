#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;

// The little menu beside a tapped friend row ("layout/common/amigo_btn.ccbi"), placed by the
// social panel above everything else: chat with the friend, visit his village, or challenge
// him (not available). Each button closes it, as does a tap outside. A layout without its three
// buttons traps.
class FriendMenuLayer : public PopLayer, public LayoutBindings<FriendMenuLayer> {
public:
    static constexpr char kLayout[] = "layout/common/amigo_btn.ccbi";
    // The menu's place above the panel and its other popups.
    static constexpr int kMenuZ = 1000000;

    static FriendMenuLayer* create();

    void setFriendId(uint32_t friendId) { m_friendId = friendId; }
    uint32_t friendId() const { return m_friendId; }

    void onClickedSee(CCObject* sender, CCControlEvent event);
    void onClickedAdd(CCObject* sender, CCControlEvent event);
    void onClickedPK(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<FriendMenuLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(FriendMenuLayer& o, F&& f);
    static const LayoutButton<FriendMenuLayer> kButtons[];

    CCControlButton* mSee = nullptr;  // held by the menu's tree
    CCControlButton* mAdd = nullptr;
    CCControlButton* mPK = nullptr;
    uint32_t m_friendId = 0xFFFFFFFFu;
};

class FriendMenuLayerLoader
    : public UILoader<FriendMenuLayer, CCLayerLoader, FriendMenuLayerLoader> {};
