#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"

class CCControlButton;
class CCSprite;

// A chapter's treasure chest ("layout/common/zdss_storehouse01.ccbi"): one press asks for the
// group's award box (ShowGroupAwardEvent), opens the chest's picture, puts out its glow and
// disables its button, so the chest is pressed once.
class StoreHouseLayer : public CoverButton,
                        public CCBMemberVariableAssigner,
                        public CCBSelectorResolver {
public:
    static constexpr char kLayout[] = "layout/common/zdss_storehouse01.ccbi";
    static constexpr char kOpenChest[] = "layout/layoutpic/zdss_baoxiang3.png";

    static StoreHouseLayer* create();

    void setGroup(int32_t group) { m_group = group; }
    int32_t group() const { return m_group; }
    void onClicked(CCObject* sender, CCControlEvent event);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

private:
    CCSprite* m_icon = nullptr;  // children of the layout, held by it
    CCNode* m_sfx = nullptr;
    CCControlButton* m_getButton = nullptr;
    int32_t m_group = 0;
};

class StoreHouseLayerLoader
    : public UILoader<StoreHouseLayer, CCNodeLoader, StoreHouseLayerLoader> {};
