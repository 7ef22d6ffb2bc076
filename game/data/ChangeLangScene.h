#pragma once
#include "engine/CCScene.h"

// The empty scene the game passes through when the player chooses a language: half a second
// after it starts, the language setting reloads the game (LanguageSetting::apply), which then
// leaves it for the synchronisation screen.
class ChangeLangScene : public CCScene {
public:
    static constexpr float kReloadDelay = 0.5f;

    static ChangeLangScene* create();
    bool init() override;

private:
    void reload(float);
};
