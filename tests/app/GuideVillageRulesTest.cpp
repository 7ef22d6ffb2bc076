// The guide's rules and lookups on the real village: the building menu's upgrade button, the
// units and buildings of the village's world and its selection, read through what the program
// installs into the guide.
#include <gtest/gtest.h>

#include <optional>

#include "engine/extension/CCControlButton.h"
#include "game/data/InstructionScriptReader.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/i_continue_rule.h"
#include "game/guide/installGuideScreens.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameView.h"
#include "game/village/findGuideUnit.h"
#include "game/village/installVillageScreens.h"
#include "game/world/SceneView.h"
#include "tests/game/village/VillageEditTest.h"

namespace {

// Lobby 1, gold storage 3 at level 1, a tower being built (level 0), and the building menu of
// a layout with its anchors and container only.
class GuideVillageRules : public VillageEditTest {
protected:
    GuideVillageRules() {
        std::string roots;
        // The four roots stand at x 20, 40, 60 and 80, all inside the container's width of 96.
        for (int i = 1; i <= 4; ++i)
            roots += "  node CCNode root mRoot" + std::to_string(i) + " { position position " +
                     std::to_string(20 * i) + " 20 0 }\n";
        // Written in the constructor, so the layout is on disk before SetUp enters the village.
        writeLayout("layout/common/centermenu.ccbi",
                    "node BuildingMenuLayer {\n size contentSize 100 100 1\n"
                    " node CCLabelTTF root mTitle { fontName fontName \"DejaVu Sans\" "
                    "scaledFloat fontSize 8 0 text string \"\" }\n"
                    " node CCNode root mContainer {\n  size contentSize 96 64 0\n" +
                        roots + " }\n}\n");
    }
    void SetUp() override {
        VillageEditTest::SetUp();
        enterVillage({at(1, PlayerState::kLobby, 3, 20, 20),
                      at(3, PlayerState::kGoldStorage, 1, 24, 20), at(60, kTowerKind, 0, 24, 24)},
                     {});
        // The installs below give their names and rules to the current guide, so it must exist
        // before them.
        guide.emplace();
        installGuideScreens();
        installVillageScreens();
    }
    void TearDown() override {
        // The guide goes first, while the village that its lookups read still stands.
        guide.reset();
        VillageEditTest::TearDown();
    }

    // Parses the rule anew and evaluates it once. A text that parses to no rule fails the test
    // here as well as returning false, so a misspelt rule cannot slip through an EXPECT_FALSE.
    static bool holds(const std::string& text) {
        auto rule = parseInstructionRule(text.c_str(), nullptr);
        EXPECT_NE(rule, nullptr) << text;
        return rule && rule->value();
    }
    // Gives -1 for a building without a unit; callers must rule that out before putting the id
    // into a rule, where -1 has a meaning of its own.
    int32_t infoIdOf(int32_t buildingId) const {
        cc_engine::cc_unit* unit = village->unitOfBuilding(buildingId);
        return unit ? unit->info().id : -1;
    }

    std::optional<InstructionSystem> guide;
};

TEST_F(GuideVillageRules, TheUpgradeButtonIsHiddenWithTheMenuClosedOrAnAncestorHidden) {
    ASSERT_NE(village->buildingMenu(), nullptr);
    EXPECT_TRUE(holds("ui@upgrade@0")) << "menu closed";
    EXPECT_FALSE(holds("ui@upgrade"));

    village->selectUnit(village->unitOfBuilding(3));
    frames->step();
    ASSERT_TRUE(village->buildingMenu()->shows(BuildingMenuLayer::kUpgrade));
    // The name resolves to the menu's own button, so the rules around it speak of this node.
    EXPECT_EQ(guide->uiNode("upgrade"),
              village->buildingMenu()->button(BuildingMenuLayer::kUpgrade));
    EXPECT_TRUE(holds("ui@upgrade"));
    EXPECT_FALSE(holds("ui@upgrade@0"));

    // Only the menu's own flag changes; the button's stays as it was, so the rule has to look up
    // through the parents.
    village->buildingMenu()->setVisible(false);
    EXPECT_TRUE(holds("ui@upgrade@0")) << "an ancestor hidden";
}

TEST_F(GuideVillageRules, UnitRulesCountBuiltBuildingsOfTheirSide) {
    const int32_t lobby = infoIdOf(1);
    const int32_t tower = infoIdOf(60);
    // Without this check a missing lobby would turn the rule below into "unit_exist@-1", which
    // holds for other units too, and the test would pass for nothing.
    ASSERT_GE(lobby, 0);
    ASSERT_GE(tower, 0);
    const std::string built = "unit_exist@" + std::to_string(lobby);
    EXPECT_TRUE(holds(built));
    EXPECT_FALSE(holds(built + "@1")) << "no attacker in the village";
    EXPECT_FALSE(holds("unit_exist@" + std::to_string(tower))) << "a building at level 0";
    // In place of an info id, -1 accepts whichever unit stands on that side; with no side given it
    // is the village's own.
    EXPECT_TRUE(holds("unit_exist@-1"));
    EXPECT_FALSE(holds("unit_exist@-1@1"));
}

TEST_F(GuideVillageRules, AnUpgradingLobbyCountsOneLevelMoreUnlessIgnored) {
    // A reference into the player's state: the writes below change the record that the rules read.
    s_building_info& lobby = state->buildings()[1];
    lobby.level = 3;
    EXPECT_TRUE(holds("building_exist@1@1@3"));
    // From here the lobby counts as 3 + 1 = 4: outside 1 to 3, inside 4 to 4, and back at 3 with
    // ignore_upgrade.
    lobby.upgradeStart = localNow;
    EXPECT_FALSE(holds("building_exist@1@1@3"));
    EXPECT_TRUE(holds("building_exist@1@1@3@ignore_upgrade"));
    EXPECT_TRUE(holds("building_exist@1@4@4"));
    EXPECT_TRUE(holds("building_exist@3@1@1"));
    // The storage's level 1 is below the minimum of 2; no maximum is given.
    EXPECT_FALSE(holds("building_exist@3@2"));
    // Level 3 fits the range once the upgrade is ignored, so the side alone makes this false.
    EXPECT_FALSE(holds("building_exist@1@1@3@ignore_upgrade@1")) << "the other side";
}

TEST_F(GuideVillageRules, TheSelectionMatchesTheUnitAStepNames) {
    cc_engine::cc_unit* storage = village->unitOfBuilding(3);
    ASSERT_NE(storage, nullptr);
    // The word tells how the number is read: as a building's kind, a unit's own id or its info's
    // id. A number that matches nothing gives null.
    EXPECT_EQ(findGuideUnit(PlayerState::kGoldStorage, "building_type"), storage);
    EXPECT_EQ(findGuideUnit(storage->id(), "unit_id"), storage);
    EXPECT_EQ(findGuideUnit(storage->info().id, "info"), storage);
    EXPECT_EQ(findGuideUnit(99, "building_type"), nullptr);

    const std::string rule =
        "unit_select@" + std::to_string(PlayerState::kGoldStorage) + "@building_type";
    EXPECT_FALSE(holds(rule)) << "nothing selected";
    village->selectUnit(storage);
    EXPECT_TRUE(holds(rule));
    // Selecting the lobby replaces the storage as the selection, so a rule that held a moment ago
    // must turn false.
    village->selectUnit(village->unitOfBuilding(1));
    EXPECT_FALSE(holds(rule));
}

}  // namespace
