/*
 * Stores callbacks for the settings panel and the language switch; the battle hub's release is
 * looked up only when the switch calls for it, so it may be installed later.
 */
#include "game/account/installSettingsScreens.h"

#include "game/account/GameSettingLayer.h"
#include "game/account/switchScene.h"
#include "game/data/LanguageSetting.h"
#include "game/ui/ScreenOpeners.h"

void installSettingsScreens() {
    screenOpeners().openGameSettings = [](CCObject* owner) { GameSettingLayer::open(owner); };
    LanguageSetting::Screens screens;
    screens.switchScene = [](CCScene* scene) { switchScene(scene, true); };
    screens.releaseCachedLayers = [] {
        openScreen(screenOpeners().releaseBattleHub, "battle hub release");
    };
    LanguageSetting::instance()->setScreens(std::move(screens));
}
