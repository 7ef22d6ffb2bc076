#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// One received world-chat line ("layout/common/weltchat_btn.ccbi"): "[name]:text" in green, the
// sender's id, and a tap on it that opens the chat name menu for another player. It gets its
// touches from the social panel, which forwards them. A layout without its "name" label traps.
class world_chat_text : public CCLayer, public LayoutBindings<world_chat_text> {
public:
    static constexpr char kLayout[] = "layout/common/weltchat_btn.ccbi";
    // Room added under the label and beside it.
    static constexpr float kLineGap = 5;
    static constexpr float kWideMargin = 30;
    static constexpr float kMargin = 20;

    static world_chat_text* create();

    // Shown as text only, whatever the name and text hold.
    void setLine(const std::string& name, const std::string& text, uint32_t playerId);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    CCLabelTTF* label() const { return m_name; }
    uint32_t playerId() const { return m_playerId; }

private:
    friend class LayoutBindings<world_chat_text>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(world_chat_text& o, F&& f);
    void onLayoutBound();

    bool hits(CCTouch* touch);
    void onTap(CCTouch* touch);

    CCLabelTTF* m_name = nullptr;  // held by the line's tree
    uint32_t m_playerId = 0;
    bool m_touchBegan = false;
};

class WorldChatTextLoader : public UILoader<world_chat_text, CCLayerLoader, WorldChatTextLoader> {};
