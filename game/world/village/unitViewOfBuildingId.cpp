/*
 * Gives a view only while the UI root is the village; any other root, or none, fails the cast and
 * yields null.
 */
#include "game/world/village/unitViewOfBuildingId.h"

#include "game/ui/openPopup.h"
#include "game/world/GuideLookups.h"
#include "game/world/village/GameView.h"

UnitView* unitViewOfBuildingId(int32_t buildingId) {
    auto* village = dynamic_cast<GameView*>(getUIRoot());
    return village ? unitViewOfUnit(village->unitOfBuilding(buildingId)) : nullptr;
}
