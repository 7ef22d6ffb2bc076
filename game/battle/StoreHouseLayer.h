#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"

class CCControlButton;
class CCSprite;

// A chapter's treasure chest ("layout/common/zdss_storehouse01.ccbi"): one press asks for the
// group's award box (ShowGroupAwardEvent), opens the chest's picture, puts out its glow and
// disables its button, so the chest is pressed once.
class StoreHouseLayer : public CoverButton, public LayoutBindings<StoreHouseLayer> {
public:
    static constexpr char kLayout[] = "layout/common/zdss_storehouse01.ccbi";
    static constexpr char kOpenChest[] = "layout/layoutpic/zdss_baoxiang3.png";

    static StoreHouseLayer* create();

    void setGroup(int32_t group) { m_group = group; }
    int32_t group() const { return m_group; }
    void onClicked(CCObject* sender, CCControlEvent event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

private:
    friend class LayoutBindings<StoreHouseLayer>;
    template <class F>
    static void forEachMember(StoreHouseLayer& p, F&& f) {
        f("mIcon", p.m_icon);
        f("mSfx", p.m_sfx);
        f("get_button", p.m_getButton);
    }
    static const LayoutButton<StoreHouseLayer> kButtons[];

    CCSprite* m_icon = nullptr;  // children of the layout, held by it
    CCNode* m_sfx = nullptr;
    CCControlButton* m_getButton = nullptr;
    int32_t m_group = 0;
};

class StoreHouseLayerLoader
    : public UILoader<StoreHouseLayer, CCNodeLoader, StoreHouseLayerLoader> {};
