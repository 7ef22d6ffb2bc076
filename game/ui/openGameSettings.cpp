/*
 * Keeps one replaceable callback and calls it to open the settings.
 */
#include "game/ui/openGameSettings.h"

#include "engine/core/CCCommon.h"

namespace {

// The static is built on first use, so it is ready however early an opener is installed.
GameSettingsOpener& opener() {
    static GameSettingsOpener installed;
    return installed;
}

}  // namespace

void setGameSettingsOpener(GameSettingsOpener installed) {
    opener() = std::move(installed);
}

void openGameSettings(CCObject* owner) {
    if (opener())
        opener()(owner);
    else
        CCLog("no settings panel installed");
}
