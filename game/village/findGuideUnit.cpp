/*
 * Resolves a guide step's id to a unit on the map, the id type choosing which of three lookups
 * gives the id its meaning.
 */
#include "game/village/findGuideUnit.h"

#include "game/data/s_building_info.h"
#include "game/sim/cc_game.h"
#include "game/ui/openPopup.h"
#include "game/village/GameView.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"

cc_engine::cc_unit* findGuideUnit(int32_t id, const std::string& idType) {
    if (idType == "building_type") {
        auto* village = dynamic_cast<GameView*>(getUIRoot());
        const s_building_info* building = findBuildingOfKind(id);
        // The village view is needed as well as the building, since only the view links a building
        // id to its unit.
        return village && building ? village->unitOfBuilding(static_cast<int32_t>(building->id))
                                   : nullptr;
    }
    if (idType == "unit_id") {
        SceneView* view = currentSceneView();
        // A scene view may have no world, so both are checked before the map is asked.
        return view && view->world() ? view->world()->map().find_unit(id) : nullptr;
    }
    return findUnitByInfoId(id);
}
