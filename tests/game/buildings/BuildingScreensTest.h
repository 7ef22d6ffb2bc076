#pragma once
#include <optional>

#include "game/buildings/installBuildingScreens.h"
#include "game/data/InstructionSystem.h"
#include "tests/game/ui/ScreenRootTest.h"

// The building screens under a plain UI root: the screen root's village with the building
// screens installed, which give their guide names to a guide of the test's own.
class BuildingScreensTest : public ScreenRootTest {
protected:
    void SetUp() override {
        ScreenRootTest::SetUp();
        guide.emplace();
        installBuildingScreens();
    }
    void TearDown() override {
        ScreenRootTest::TearDown();
        guide.reset();
    }

    std::optional<InstructionSystem> guide;
};
