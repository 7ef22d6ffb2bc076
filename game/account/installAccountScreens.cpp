/*
 * Wires the account screens into the popup, HUD, language and guide code through callbacks, so
 * those parts need not name the account classes. The callbacks fetch their loaders, roots and
 * openers when they run, not at installation.
 */
#include "game/account/installAccountScreens.h"

#include "engine/CCLayer.h"
#include "game/account/BindAccountNode.h"
#include "game/account/ChangeNameLayer.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/ModifyPasswordNode.h"
#include "game/account/SwitchAccountNode.h"
#include "game/account/openChangeNameLayer.h"
#include "game/account/switchScene.h"
#include "game/data/InstructionSystem.h"
#include "game/data/LanguageSetting.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

namespace {

// The unnamed namespace keeps this apart from the global function of the same name; including that
// one's header here would make the call at the end ambiguous.
void installAccountForms() {
    AccountFormLoaders loaders;
    loaders.changePassword = [] {
        return static_cast<CCNodeLoader*>(ModifyPasswordNodeLoader::loader());
    };
    loaders.bind = [] { return static_cast<CCNodeLoader*>(BindAccountNodeLoader::loader()); };
    loaders.switchAccount = [] {
        return static_cast<CCNodeLoader*>(SwitchAccountNodeLoader::loader());
    };
    setAccountFormLoaders(loaders);
}

void installSettingsScreens() {
    screenOpeners().openGameSettings = [](CCObject* owner) { GameSettingLayer::open(owner); };
    // Starts from an empty set, unlike the guide's below: a callback not assigned here is not
    // carried over from an earlier set.
    LanguageSetting::Screens screens;
    screens.switchScene = [](CCScene* scene) { switchScene(scene, true); };
    screens.releaseCachedLayers = [] {
        // The opener is looked up inside the lambda, so it may be installed after this function
        // has run.
        openScreen(screenOpeners().releaseBattleHub, "battle hub release");
    };
    LanguageSetting::instance()->setScreens(std::move(screens));
}

void installGuide() {
    InstructionSystem* guide = InstructionSystem::instance();
    guide->guideNames().add({
        {"change_name", []() -> CCNode* { return findChild<ChangeNameLayer>(getUIRoot()); }},
    });

    InstructionSystem::Screens screens = guide->screens();
    // The village's UI root exists exactly while its view does.
    screens.openChangeName = [] {
        // Without a UI root the step opens nothing. The mode is left at its default, the first
        // naming.
        if (CCLayer* root = getUIRoot()) openChangeNameLayer(root);
    };
    guide->setScreens(std::move(screens));
}

}  // namespace

void installAccountScreens() {
    installAccountForms();
    installSettingsScreens();
    installGuide();
}
