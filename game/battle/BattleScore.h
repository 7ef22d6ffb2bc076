#pragma once
#include <cstdint>

// The destruction score of an attack, kept by the battle and replay views: the buildings
// counted at the start, those destroyed since, and the stars and percentage the HUD and the
// result popup show. Stars and percent are brought up to date by update(), only after a change.
struct BattleScore {
    bool hasMainBuilding = false;
    bool mainBuildingDestroyed = false;
    int32_t buildingsTotal = 0;
    int32_t buildingsDestroyed = 0;
    bool changed = false;
    int32_t stars = 0;    // 0-3
    int32_t percent = 0;  // 0-100

    // Counts one more destroyed building, never beyond the total. The main building can be
    // destroyed once, and only in a village that has one: anything else traps.
    void onBuildingDestroyed(bool isMainBuilding);
    // After a change: the percentage destroyed (rounded down) and the stars, one for the main
    // building and one for each full half of the village.
    void update();
};
