#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;

// The revive of the fallen heroes ("layout/interface/ljfh.ccbi"): all of them at once, paid in
// diamonds or in gold through HeroManager::reliveAll. Hidden once read until setHero fills and
// shows it; any of its buttons closes it.
class HeroReviveLayer : public PopLayer, public LayoutBindings<HeroReviveLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/ljfh.ccbi";

    static HeroReviveLayer* create();

    // Keeps the hero and shows the prices the two buttons will charge: "mCost" the diamonds,
    // "mCostGold" the gold, "mNum1" 0 and "mNum2" the gold revives the gold price counted.
    void setHero(int32_t heroId);

    void mOnClickedClose(CCObject* sender, CCControlEvent event);
    void mOnClickeddiamond(CCObject* sender, CCControlEvent event);
    void mOnClickedyellowboy(CCObject* sender, CCControlEvent event);

    int32_t heroId() const { return m_heroId; }

    CCLabelBMFont* costLabel() const { return mCost; }
    CCLabelBMFont* goldCostLabel() const { return mCostGold; }
    CCLabelBMFont* diamondRevivesLabel() const { return mNum1; }
    CCLabelBMFont* goldRevivesLabel() const { return mNum2; }

private:
    friend class LayoutBindings<HeroReviveLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroReviveLayer& o, F&& f);
    static const LayoutButton<HeroReviveLayer> kButtons[];
    void onLayoutBound();

    int32_t m_heroId = -1;

    CCLabelBMFont* mCost = nullptr;  // nodes of the layout
    CCLabelBMFont* mCostGold = nullptr;
    CCLabelBMFont* mNum1 = nullptr;
    CCLabelBMFont* mNum2 = nullptr;
};

class HeroReviveLayerLoader
    : public UILoader<HeroReviveLayer, CCLayerLoader, HeroReviveLayerLoader> {};
