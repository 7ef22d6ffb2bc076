#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/ConvertLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The compose popup of a recipe without a stuff ("layout/interface/composeclew_01.ccbi"): the
// source cell with held against needed, the target cell, their names in their colours, the
// target's description and the meat cost.
class ConvertOneLayer : public ConvertLayer {
public:
    static ConvertOneLayer* create() { return UIFactory::createInitialised<ConvertOneLayer>(); }

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCNode* mLeft = nullptr;  // nodes of the layout
    CCNode* mRight = nullptr;
    CCLabelTTF* mLeftTitle = nullptr;
    CCLabelTTF* mRightTitle = nullptr;

protected:
    bool fill(int32_t itemId) override;
};

class ConvertOneLayerLoader
    : public UILoader<ConvertOneLayer, CCLayerLoader, ConvertOneLayerLoader> {};
