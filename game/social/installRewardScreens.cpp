/*
 * Hands the treasure manager and the player state callbacks that open the gained-item and
 * gained-hero popups. Each callback looks up the UI root when it runs, so none is held from
 * installation.
 */
#include "game/social/installRewardScreens.h"

#include "engine/CCLayer.h"
#include "game/data/PlayerState.h"
#include "game/data/TreasureManager.h"
#include "game/social/openRewardPopups.h"
#include "game/ui/openPopup.h"

void installRewardScreens() {
    TreasureManager::Screens screens;
    screens.showItem = [](int32_t itemId) { openGainItemLayer(getUIRoot(), itemId); };
    screens.showHero = [](int32_t heroType) { openGainHeroLayer(getUIRoot(), heroType); };
    TreasureManager::instance()->setScreens(std::move(screens));
    PlayerState::instance()->setAwardItemScreen(
        [](int32_t itemId) { openGainItemLayer(getUIRoot(), itemId); });
}
