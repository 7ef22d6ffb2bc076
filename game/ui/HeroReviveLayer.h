#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;

// The revive of the fallen heroes ("layout/interface/ljfh.ccbi"): all of them at once, paid in
// diamonds or in gold through HeroManager::reliveAll. Hidden once read until setHero fills and
// shows it; any of its buttons closes it.
class HeroReviveLayer : public PopLayer,
                        public CCBSelectorResolver,
                        public CCBMemberVariableAssigner,
                        public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/ljfh.ccbi";

    static HeroReviveLayer* create();

    // Keeps the hero and shows the prices the two buttons will charge: "mCost" the diamonds,
    // "mCostGold" the gold, "mNum1" 0 and "mNum2" the gold revives the gold price counted.
    void setHero(int32_t heroId);

    void mOnClickedClose(CCObject* sender, CCControlEvent event);
    void mOnClickeddiamond(CCObject* sender, CCControlEvent event);
    void mOnClickedyellowboy(CCObject* sender, CCControlEvent event);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int32_t heroId() const { return m_heroId; }

    CCLabelBMFont* mCost = nullptr;  // nodes of the layout
    CCLabelBMFont* mCostGold = nullptr;
    CCLabelBMFont* mNum1 = nullptr;
    CCLabelBMFont* mNum2 = nullptr;

private:
    int32_t m_heroId = -1;
};

class HeroReviveLayerLoader
    : public UILoader<HeroReviveLayer, CCLayerLoader, HeroReviveLayerLoader> {};
