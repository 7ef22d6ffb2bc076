#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UILoader.h"

// The panel of a hero's promotion ("layout/interface/heroconsole_remove.ccbi"): damage per second,
// hit points and skill frequency without and with elite, and the promotion's item and meat. Its
// button is grey while the bag lacks the promotion's item.
class HeroUpGodLayer : public HeroUpLayer, public LayoutBindings<HeroUpGodLayer> {
public:
    static HeroUpGodLayer* create();

    void refresh() override;

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* frequencyLabel() const { return mFreqNum; }
    CCLabelTTF* nextFrequencyLabel() const { return mFreqNumNext; }
    CCLabelTTF* hitPointsLabel() const { return mHPNum; }
    CCLabelTTF* nextHitPointsLabel() const { return mHPNumNext; }

private:
    friend class LayoutBindings<HeroUpGodLayer>;
    // The base's nodes, then the panel's own.
    template <class F>
    static void forEachMember(HeroUpGodLayer& o, F&& f);
    static const LayoutButton<HeroUpGodLayer> kButtons[];
    using HeroUpLayer::onLayoutBound;

    CCLabelTTF* mAtkNum = nullptr;  // nodes of the layout
    CCLabelTTF* mAtkNumNext = nullptr;
    CCLabelTTF* mHPNum = nullptr;
    CCLabelTTF* mHPNumNext = nullptr;
    CCLabelTTF* mFreqNum = nullptr;
    CCLabelTTF* mFreqNumNext = nullptr;
};

class HeroUpGodLayerLoader : public UILoader<HeroUpGodLayer, CCLayerLoader, HeroUpGodLayerLoader> {
};
