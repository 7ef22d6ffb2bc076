#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanel.h"
#include "game/ui/UILoader.h"

class CCScale9Sprite;
class CCSprite;

// The sentry's information panel: its hit points against the type's top level and the hero
// posted at it (level, quality frame, portrait, elite mark), filled once per refresh. The
// sentry has no upgrade panel. Every way of closing leaves the panel without a building.
class SentryInfoLayer : public BuildingPanel {
public:
    static SentryInfoLayer* create();
    SentryInfoLayer();

    // Shows the block of the hero posted at the building, or hides it when none is.
    void refreshGuardHero();
    void close() override;

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Nodes of the layout; the hit points are "mHp" (mHP) over "mHPBack" (mHPBG).
    CCNode* yxsm = nullptr;  // the guard hero's block
    CCLabelBMFont* mLevel = nullptr;
    CCScale9Sprite* mHeroIcon = nullptr;  // the quality frame
    CCSprite* mImage = nullptr;
    CCSprite* mElite = nullptr;

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class SentryInfoLayerLoader
    : public UILoader<SentryInfoLayer, CCLayerLoader, SentryInfoLayerLoader> {};
