/*
 * Goes from a building id to its unit and on to that unit's view, null outside the village.
 */
#include "game/village/unitViewOfBuildingId.h"

#include "game/ui/openPopup.h"
#include "game/village/GameView.h"
#include "game/world/GuideLookups.h"

UnitView* unitViewOfBuildingId(int32_t buildingId) {
    auto* village = dynamic_cast<GameView*>(getUIRoot());
    return village ? unitViewOfUnit(village->unitOfBuilding(buildingId)) : nullptr;
}
