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

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* buffLabel() const { return mBuff; }
    CCLabelTTF* buffLeftLabel() const { return mBuffL; }
    CCLabelTTF* buffNextLabel() const { return mBuffNext; }
    CCLabelTTF* buffRightLabel() const { return mBuffR; }
    CCLabelTTF* hitPointsLabel() const { return mHPNum; }
    CCLabelTTF* nextHitPointsLabel() const { return mHPNumNext; }
    CCLabelTTF* qualityLabel() const { return mQtNum; }
    CCLabelTTF* nextQualityLabel() const { return mQtNumNext; }
    CCLabelTTF* skillLabel() const { return mSkill; }
    CCLabelTTF* skillNextLabel() const { return mSkillNext; }

private:
    friend class LayoutBindings<HeroUpQuanlityLayer>;
    // The base's nodes, then the panel's own.
    template <class F>
    static void forEachMember(HeroUpQuanlityLayer& o, F&& f);
    static const LayoutButton<HeroUpQuanlityLayer> kButtons[];
    using HeroUpLayer::onLayoutBound;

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
};

class HeroUpQuanlityLayerLoader
    : public UILoader<HeroUpQuanlityLayer, CCLayerLoader, HeroUpQuanlityLayerLoader> {};
