#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/CombatUnitData.h"
#include "game/data/SoldierUpManager.h"
#include "tests/game/data/VillageTest.h"

class CCLayer;
class UIRootScene;

// The screens of a village without the village: the data tests' village (its tables, fresh
// managers, the game session on a loopback server) with the editing village's tables and unit
// records (loaded at set-up), a fresh soldier research, the local clock at the test's time, and
// a running scene whose UI root is a plain layer, under which the screens' popups open. The
// screens are opened through the opener table, as the village opens them.
class ScreenRootTest : public VillageTest {
protected:
    ScreenRootTest();
    void SetUp() override;
    void TearDown() override;

    // Compiles a layout description into the resource directory.
    void writeLayout(const std::string& path, const std::string& description);
    // The player's data, buildings, heroes and animals arrive, then the scene runs a frame.
    void arrive(const std::vector<s_building_info>& buildings,
                const std::vector<tagHero>& heroes = {},
                const std::vector<tagAnimal>& animals = {});
    // The UI root of the running scene.
    CCLayer* root() const;

    std::optional<CombatUnitData> unitData;
    std::optional<SoldierUpManager> research;

private:
    UIRootScene* m_scene = nullptr;  // retained while it runs
};
