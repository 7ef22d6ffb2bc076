#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;

// The little menu beside a tapped world-chat name ("layout/common/welechat_btn.ccbi"): visit
// the player's village or send him a friend request; either closes it, as does a tap outside.
// A layout without its two buttons traps.
class ChatMenuLayer : public PopLayer,
                      public CCBSelectorResolver,
                      public CCBMemberVariableAssigner,
                      public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/common/welechat_btn.ccbi";

    static ChatMenuLayer* create();

    void setPlayerId(uint32_t playerId) { m_playerId = playerId; }
    uint32_t playerId() const { return m_playerId; }

    void onClickedSee(CCObject* sender, CCControlEvent event);
    void onClickedAdd(CCObject* sender, CCControlEvent event);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

private:
    CCControlButton* mSee = nullptr;  // held by the menu's tree
    CCControlButton* mAdd = nullptr;
    uint32_t m_playerId = 0xFFFFFFFFu;
};

class ChatMenuLayerLoader : public UILoader<ChatMenuLayer, CCLayerLoader, ChatMenuLayerLoader> {};
