#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;

// The box that sells an ornament ("layout/interface/placing.ccbi"): the price of the ornament's
// own row; OK sells it (the server told, the village takes the building off).
class SellOrnamentBuilding : public PopLayer,
                             public CCBSelectorResolver,
                             public CCBMemberVariableAssigner,
                             public CCNodeLoaderListener {
public:
    static SellOrnamentBuilding* create();

    // Fills the price of the building's ornament and shows the box; false, the box closed
    // (logged), when the building or its ornament rows are unknown.
    bool setBuilding(int32_t id);
    int32_t buildingId() const { return m_buildingId; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedClose(CCObject* sender, CCControlEvent event);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

private:
    CCLabelTTF* m_noticeLeft = nullptr;  // children of the layout, held by it
    CCLabelTTF* m_noticeRight = nullptr;
    CCLabelTTF* m_noticeNum = nullptr;
    CCSprite* m_costType = nullptr;
    int32_t m_buildingId = -1;
};

class SellOrnamentBuildingLoader
    : public UILoader<SellOrnamentBuilding, CCLayerLoader, SellOrnamentBuildingLoader> {};
