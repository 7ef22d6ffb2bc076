#pragma once
#include "game/account/installAccountScreens.h"
#include "game/battle/installBattleScreens.h"
#include "game/buildings/installBuildingScreens.h"
#include "game/data/LanguageSetting.h"
#include "game/heroes/installHeroScreens.h"
#include "game/social/installSocialScreens.h"
#include "game/ui/createAccountNodes.h"
#include "game/village/installVillageScreens.h"

// The screen libraries whose screens the guide names, each installed as the program installs
// it, so that the current guide knows every name the guide's scripts use. The store's install is
// left out: these fixtures own no lottery store.
inline void installGuidedScreens() {
    installVillageScreens();
    installBuildingScreens();
    installBattleScreens();
    installHeroScreens();
    installSocialScreens();
    installAccountScreens();
}

// Takes back what the account library installs for the whole program; the opener table goes
// with the UI tests' own tear-down.
inline void releaseGuidedScreens() {
    setAccountFormLoaders({});
    LanguageSetting::instance()->setScreens({});
}
