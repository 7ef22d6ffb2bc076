#pragma once
#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "game/data/InstructionSystem.h"
#include "game/ui/PopLayer.h"
#include "game/ui/openPopup.h"

// Answers the guide's two questions about the UI root (is there one; does it show no popup) from
// the running scene, as the guide's installed screens do, for the tests of this library whose
// scripts start or wait on the UI root without the guide's screens.
inline void answerGuideFromUIRoot(InstructionSystem& guide) {
    InstructionSystem::Screens screens = guide.screens();
    screens.hasUIRoot = [] { return getUIRoot() != nullptr; };
    screens.noVisiblePopLayer = [] {
        CCLayer* root = getUIRoot();
        if (!root) return false;
        if (CCArray* children = root->getChildren())
            for (CCObject* child : *children) {
                auto* popup = dynamic_cast<PopLayer*>(child);
                if (popup && popup->isVisible()) return false;
            }
        return true;
    };
    guide.setScreens(screens);
}
