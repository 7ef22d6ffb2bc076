#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

class CCScrollView;
class CCSprite;

// The lobby's upgrade panel: meat capacity and hit points now and next, the hero and player
// levels of the lobby's level, the cost block, and a strip of the building types whose allowed
// count rises at the lobby's next level.
class LobbyUpgradeLayer : public BuildingPanelBindings<LobbyUpgradeLayer> {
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

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCScrollView* newBuildingsStrip() const { return mNB; }
    CCLabelBMFont* playerLevelLabel() const { return mPlayerLevel; }
    CCLabelBMFont* heroLevelLabel() const { return mHeroLevel; }

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<LobbyUpgradeLayer>;
    template <class F>
    static void forEachMember(LobbyUpgradeLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        f("mMeatBar", p.mMeatBar);
        f("mMeatIcon", p.mMeatIcon);
        f("mNB", p.mNB);
        f("mPlayerLevel", p.mPlayerLevel);
        f("mHeroLevel", p.mHeroLevel);
    }

    // Nodes of the layout; "mMeatBar" and "mMeatIcon" are bound and left as laid out.
    CCNode* mMeatBar = nullptr;
    CCSprite* mMeatIcon = nullptr;
    CCScrollView* mNB = nullptr;
    CCLabelBMFont* mPlayerLevel = nullptr;
    CCLabelBMFont* mHeroLevel = nullptr;
};

class LobbyUpgradeLayerLoader
    : public UILoader<LobbyUpgradeLayer, CCLayerLoader, LobbyUpgradeLayerLoader> {};
