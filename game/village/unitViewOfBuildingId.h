#pragma once
#include <cstdint>

class UnitView;

// The view of the player's building in the current scene view: the village on the UI root maps
// the building to its unit, whose view is looked up. Null outside the village, for a building
// without a unit and without a scene view.
UnitView* unitViewOfBuildingId(int32_t buildingId);
