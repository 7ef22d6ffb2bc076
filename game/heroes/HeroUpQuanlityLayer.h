#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UILoader.h"

// The panel of a hero's quality (beyond-god) step ("layout/interface/heroconsole_character.ccbi"):
// the quality, damage per second, hit points, skill level and buff now and after the step, the
// labels of each side in the colour of its quality, and the step's item and meat. The buff
// labels show only for a quality-1 hero; the button is grey while the beyond-god check fails.
class HeroUpQuanlityLayer : public HeroUpLayer, public LayoutBindings<HeroUpQuanlityLayer> {
public:
    static HeroUpQuanlityLayer* create();

    void refresh() override;

    CCLabelTTF* mQtNum = nullptr;  // nodes of the layout
    CCLabelTTF* mQtNumNext = nullptr;
    CCLabelTTF* mAtkNum = nullptr;
    CCLabelTTF* mAtkNumNext = nullptr;
    CCLabelTTF* mHPNum = nullptr;
    CCLabelTTF* mHPNumNext = nullptr;
    CCLabelTTF* mSkill = nullptr;
    CCLabelTTF* mSkillNext = nullptr;
    CCLabelTTF* mBuff = nullptr;
    CCLabelTTF* mBuffNext = nullptr;
    CCNode* mCurPad = nullptr;
    CCNode* mNextPad = nullptr;
    CCLabelTTF* mBuffL = nullptr;
    CCLabelTTF* mBuffR = nullptr;

private:
    friend class LayoutBindings<HeroUpQuanlityLayer>;
    // The base's nodes, then the panel's own.
    template <class F>
    static void forEachMember(HeroUpQuanlityLayer& o, F&& f);
    static const LayoutButton<HeroUpQuanlityLayer> kButtons[];
    using HeroUpLayer::onLayoutBound;
};

class HeroUpQuanlityLayerLoader
    : public UILoader<HeroUpQuanlityLayer, CCLayerLoader, HeroUpQuanlityLayerLoader> {};
