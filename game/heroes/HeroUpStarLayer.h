#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The panel of a hero's star step ("layout/interface/heroconsole_herogod.ccbi"): the stars, the
// damage per second and the hit points now and after the step, and the step's item and meat.
// Its button is grey at the star cap of the hero's quality, and otherwise while the item is
// short or the lobby does not allow the next star.
class HeroUpStarLayer : public HeroUpLayer {
public:
    static HeroUpStarLayer* create() { return UIFactory::createInitialised<HeroUpStarLayer>(); }

    void refresh() override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCLabelTTF* mStarNum = nullptr;  // nodes of the layout
    CCLabelTTF* mStarNumNext = nullptr;
    CCLabelTTF* mAtkNum = nullptr;
    CCLabelTTF* mAtkNumNext = nullptr;
    CCLabelTTF* mHPNum = nullptr;
    CCLabelTTF* mHPNumNext = nullptr;

protected:
    bool hasAllMembers() const override;
};

class HeroUpStarLayerLoader
    : public UILoader<HeroUpStarLayer, CCLayerLoader, HeroUpStarLayerLoader> {};
