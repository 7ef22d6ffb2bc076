/*
 * Registers a lookup and an opener with the guide, both of which find the UI root anew when they
 * run.
 */
#include "game/account/installAccountGuide.h"

#include "engine/CCLayer.h"
#include "game/account/ChangeNameLayer.h"
#include "game/account/openChangeNameLayer.h"
#include "game/data/InstructionSystem.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

void installAccountGuide() {
    InstructionSystem* guide = InstructionSystem::instance();
    guide->guideNames().add({
        {"change_name", []() -> CCNode* { return findChild<ChangeNameLayer>(getUIRoot()); }},
    });

    // Works on a copy of the current set, so the openers already installed survive when it is put
    // back.
    InstructionSystem::Screens screens = guide->screens();
    // The village's UI root exists exactly while its view does.
    screens.openChangeName = [] {
        if (CCLayer* root = getUIRoot()) openChangeNameLayer(root);
    };
    guide->setScreens(std::move(screens));
}
