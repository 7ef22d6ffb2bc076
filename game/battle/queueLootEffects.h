#pragma once
#include <cstdint>
#include <vector>

class CCNode;
class CCPoint;
struct s_building_info;

// The loot effects of a battle view's scene. A hit building queues one effect per stock it
// holds (wood, gold, meat, in that order) keyed by its unit; the answer names the sound of each
// ("harvest_wood", "harvest_coin", "harvest_meat"), for the view that plays them.
std::vector<const char*> queueStockEffects(CCNode* view, const s_building_info& record,
                                           int32_t unitId);
// A killed defending hero's meat at its point on the map layer.
void queueMeatEffect(CCNode* view, const CCPoint& layerPoint);
