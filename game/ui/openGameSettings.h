#pragma once
#include <functional>

class CCObject;

// The settings panel belongs to the account screens, which install its opener at start-up; the
// main HUD opens it through here (the HUD its owner). Without an opener nothing opens (logged).
using GameSettingsOpener = std::function<void(CCObject* owner)>;
void setGameSettingsOpener(GameSettingsOpener opener);
void openGameSettings(CCObject* owner);
