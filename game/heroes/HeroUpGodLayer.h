#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The panel of a hero's promotion ("layout/interface/heroconsole_remove.ccbi"): damage per second,
// hit points and skill frequency without and with elite, and the promotion's item and meat. Its
// button is grey while the bag lacks the promotion's item.
class HeroUpGodLayer : public HeroUpLayer {
public:
    static HeroUpGodLayer* create() { return UIFactory::createInitialised<HeroUpGodLayer>(); }

    void refresh() override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCLabelTTF* mAtkNum = nullptr;  // nodes of the layout
    CCLabelTTF* mAtkNumNext = nullptr;
    CCLabelTTF* mHPNum = nullptr;
    CCLabelTTF* mHPNumNext = nullptr;
    CCLabelTTF* mFreqNum = nullptr;
    CCLabelTTF* mFreqNumNext = nullptr;

protected:
    bool hasAllMembers() const override;
};

class HeroUpGodLayerLoader : public UILoader<HeroUpGodLayer, CCLayerLoader, HeroUpGodLayerLoader> {
};
