#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanel.h"
#include "game/ui/UILoader.h"

class CCScrollView;
class CCSprite;

// The lobby's upgrade panel: meat capacity and hit points now and next, the hero and player
// levels of the lobby's level, the cost block, and a strip of the building types whose allowed
// count rises at the lobby's next level.
class LobbyUpgradeLayer : public BuildingPanel {
public:
    static constexpr char kLayout[] = "layout/interface/dtsj.ccbi";
    // Width of a tile of the strip with the gap after it, and the gap itself.
    static constexpr float kTilePitch = 105;
    static constexpr float kTileGap = 15;

    static LobbyUpgradeLayer* create();
    LobbyUpgradeLayer();

    // Fills the strip "mNB" from the count table at the player's lobby level and the next one;
    // empty without a lobby or when the table has no row for either level.
    void showNewBuildings();

    // The upgrade button ("mBtn").
    CCControlButton* upgradeButton() const { return mBtn; }

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Nodes of the layout; "mMeatBar" and "mMeatIcon" are bound and left as laid out.
    CCNode* mMeatBar = nullptr;
    CCSprite* mMeatIcon = nullptr;
    CCScrollView* mNB = nullptr;
    CCLabelBMFont* mPlayerLevel = nullptr;
    CCLabelBMFont* mHeroLevel = nullptr;

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class LobbyUpgradeLayerLoader
    : public UILoader<LobbyUpgradeLayer, CCLayerLoader, LobbyUpgradeLayerLoader> {};
