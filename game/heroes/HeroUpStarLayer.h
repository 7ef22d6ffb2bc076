#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UILoader.h"

// The panel of a hero's star step ("layout/interface/heroconsole_herogod.ccbi"): the stars, the
// damage per second and the hit points now and after the step, and the step's item and meat.
// Its button is grey at the star cap of the hero's quality, and otherwise while the item is
// short or the lobby does not allow the next star.
class HeroUpStarLayer : public HeroUpLayer, public LayoutBindings<HeroUpStarLayer> {
public:
    static HeroUpStarLayer* create();

    void refresh() override;

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* attackLabel() const { return mAtkNum; }
    CCLabelTTF* nextAttackLabel() const { return mAtkNumNext; }
    CCLabelTTF* hitPointsLabel() const { return mHPNum; }
    CCLabelTTF* nextHitPointsLabel() const { return mHPNumNext; }
    CCLabelTTF* starLabel() const { return mStarNum; }
    CCLabelTTF* nextStarLabel() const { return mStarNumNext; }

private:
    friend class LayoutBindings<HeroUpStarLayer>;
    // The base's nodes, then the panel's own.
    template <class F>
    static void forEachMember(HeroUpStarLayer& o, F&& f);
    static const LayoutButton<HeroUpStarLayer> kButtons[];
    using HeroUpLayer::onLayoutBound;

    CCLabelTTF* mStarNum = nullptr;  // nodes of the layout
    CCLabelTTF* mStarNumNext = nullptr;
    CCLabelTTF* mAtkNum = nullptr;
    CCLabelTTF* mAtkNumNext = nullptr;
    CCLabelTTF* mHPNum = nullptr;
    CCLabelTTF* mHPNumNext = nullptr;
};

class HeroUpStarLayerLoader
    : public UILoader<HeroUpStarLayer, CCLayerLoader, HeroUpStarLayerLoader> {};
