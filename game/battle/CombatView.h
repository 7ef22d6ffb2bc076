#pragma once
#include <cstdint>
#include <map>

#include "engine/CCLayer.h"
#include "game/data/s_building_info.h"
#include "game/ui/UIFactory.h"
#include "game/world/LootRecordSource.h"

class SceneView;

// Stands in for the live battle's view layer until the battle screen is built: a layer holding
// the scene view, under which the battle's popups open, and the loot records a test gives it.
class CombatView : public CCLayer, public LootRecordSource {
public:
    static CombatView* create() { return UIFactory::createInitialised<CombatView>(); }
    ~CombatView() override;
    bool init() override;

    SceneView* sceneView() const { return m_sceneView; }
    const s_building_info* findBuildingLoot(int32_t unitId) const override;
    void setBuildingLoot(int32_t unitId, const s_building_info& record) { m_loot[unitId] = record; }

private:
    SceneView* m_sceneView = nullptr;           // owned
    std::map<int32_t, s_building_info> m_loot;  // by building unit id
};
