#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

class CCSprite;

// The lobby's information panel: the meat the lobby stores against its capacity and its full
// hit points. From lobby level 3 on the meat follows the record every frame; below, the panel
// keeps what it showed when filled.
class LobbyInfoLayer : public BuildingPanelBindings<LobbyInfoLayer> {
public:
    static LobbyInfoLayer* create();
    LobbyInfoLayer();

    void update(float dt) override;

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<LobbyInfoLayer>;
    template <class F>
    static void forEachMember(LobbyInfoLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        f("mMeatBar", p.mMeatBar);
        f("mMeatIcon", p.mMeatIcon);
    }

    void showMeat(uint32_t meat);

    int32_t m_capacity = 0;  // the lobby's max_reserve at the level it was filled for

    // Bound and left as laid out.
    CCNode* mMeatBar = nullptr;
    CCSprite* mMeatIcon = nullptr;
};

class LobbyInfoLayerLoader : public UILoader<LobbyInfoLayer, CCLayerLoader, LobbyInfoLayerLoader> {
};
