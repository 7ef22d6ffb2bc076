#pragma once
#include <cstdint>

class SceneView;

// Whether the scene view's world has a building of the kind on the team whose level lies in
// [minLevel, maxLevel]. The level is the building record's; a running upgrade counts as one
// level more unless ignoreUpgrade is set. Soldiers and heroes are passed over, and so are
// units without a building record. False for a null view or a view without a world.
bool hasBuildingInLevelRange(const SceneView* view, int32_t kind, int32_t team, int32_t minLevel,
                             int32_t maxLevel, bool ignoreUpgrade);
