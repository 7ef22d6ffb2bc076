#pragma once
#include "game/data/InstructionSystem.h"
#include "game/ui/openPopup.h"

// Answers the guide's two questions about the UI root (is there one; does it show no popup) from
// the running scene, as the guide's installed screens do, for the tests of this library whose
// scripts start or wait on the UI root without the guide's screens.
inline void answerGuideFromUIRoot(InstructionSystem& guide) {
    InstructionSystem::Screens screens = guide.screens();
    screens.hasUIRoot = [] { return getUIRoot() != nullptr; };
    screens.noVisiblePopLayer = &noVisiblePopLayer;
    guide.setScreens(screens);
}
