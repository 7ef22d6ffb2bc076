#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/CombatUnitData.h"
#include "game/data/InstructionSystem.h"
#include "game/data/SoldierUpManager.h"
#include "tests/game/data/VillageTest.h"

class GameScene;
class GameView;
namespace cc_engine {
class cc_game;
}  // namespace cc_engine

// The village scene over the data tests' village: the layouts every village layer reads, the
// unit records the derived fixture writes (loaded at set-up), a fresh soldier research, and the
// real GameScene made from the player state and run on the director until the test leaves it.
// The screens' installs give their guide names to the fixture's own guide, so that none outlives
// the test.
class VillageSceneTest : public VillageTest {
protected:
    VillageSceneTest();
    void SetUp() override;
    void TearDown() override;

    // Compiles a layout description into the resource directory.
    void writeLayout(const std::string& path, const std::string& description);

    // A new village scene of the player state, running and past its entry frame; its view, or
    // null when the scene cannot be made.
    GameView* enter();
    // Takes the village off the screen and lets it go; nothing when none is entered.
    void leave();
    // The units of a world, or of the village's, with the unit record.
    static int countUnits(cc_engine::cc_game& world, int32_t infoId);
    int countUnits(int32_t infoId) const;

    std::optional<CombatUnitData> unitData;
    std::optional<SoldierUpManager> research;
    std::optional<InstructionSystem> screenGuide;
    GameScene* scene = nullptr;  // retained while entered
    GameView* village = nullptr;
};
