#include "game/battle/openHeroRevivePopup.h"

#include "engine/core/CCCommon.h"

void openHeroRevivePopup(int32_t heroId, int32_t kind) {
    if (kind < 1 || kind > 3) return;
    CCLog("openHeroRevivePopup: no popup of kind %d for hero %d yet", kind, heroId);
}
