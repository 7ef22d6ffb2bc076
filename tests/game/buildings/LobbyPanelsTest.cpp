#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/buildings/BuildPicture.h"
#include "game/buildings/LobbyInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/installBuildingScreens.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "tests/game/buildings/SpecialPanelsTest.h"

namespace {

using LobbyPanelsTest = SpecialPanelsTest;

// A tile of the strip as it shows: its left edge, its count text or "new".
struct Tile {
    float x;
    std::string shows;
    bool operator==(const Tile& o) const { return x == o.x && shows == o.shows; }
};
std::ostream& operator<<(std::ostream& out, const Tile& t) {
    return out << "{" << t.x << ", " << t.shows << "}";
}

std::vector<Tile> tilesOf(CCScrollView* strip) {
    std::vector<Tile> tiles;
    if (!strip->getContainer()->getChildren()) return tiles;
    for (CCObject* child : *strip->getContainer()->getChildren()) {
        auto* tile = dynamic_cast<BuildPicture*>(child);
        if (!tile) continue;
        const float left =
            tile->getPositionX() - tile->getAnchorPoint().x * tile->getContentSize().width;
        tiles.push_back({left, tile->newMark()->isVisible() ? "new" : tile->text()->getString()});
    }
    return tiles;
}

TEST_F(LobbyPanelsTest, TheUpgradeStripShowsTheTypesTheNextLevelAllowsMore) {
    auto* upgrade = openUpgrade<LobbyUpgradeLayer>("LobbyUpgradeLayer", kLobbyId);
    ASSERT_NE(upgrade, nullptr);
    // Mine 0 -> 1, vault 2 -> 3, throne 0 -> 1; the tree, the study and the fire tower rise too
    // but never show; the wall stays at 1.
    EXPECT_EQ(tilesOf(upgrade->newBuildingsStrip()),
              (std::vector<Tile>{{50, "new"}, {155, "X1"}, {260, "new"}}))
        << "three tiles centred in 400 points";
    EXPECT_FLOAT_EQ(upgrade->newBuildingsStrip()->getContentSize().width, 400);
    EXPECT_EQ(text(upgrade->heroLevelLabel()), "4") << "the row of level 2";
    EXPECT_EQ(text(upgrade->playerLevelLabel()), "2");
    EXPECT_EQ(text(upgrade->titleLabel()), "Lobby(U3V?)");
    EXPECT_EQ(text(upgrade->goldLabel()), "2000+1000");
    EXPECT_EQ(text(upgrade->hpLabel()), "200+100");
    {
        // The guide names the panel's upgrade button.
        std::optional<InstructionSystem> guide;
        guide.emplace();
        installBuildingScreens();
        EXPECT_EQ(guide->uiNode("dtsj_ok"), static_cast<CCNode*>(upgrade->upgradeButton()));
    }

    // A view narrower than the row: the content widens and the row starts at 0.
    upgrade->newBuildingsStrip()->setViewSize(CCSize(200, 100));
    upgrade->showNewBuildings();
    EXPECT_EQ(tilesOf(upgrade->newBuildingsStrip()),
              (std::vector<Tile>{{0, "new"}, {105, "X1"}, {210, "new"}}));
    EXPECT_FLOAT_EQ(upgrade->newBuildingsStrip()->getContentSize().width, 300);
}

// The strip reads only rows the count table has: without a row for the lobby's level or the
// next one it stays empty, as it does without a lobby or without a readable tile.
TEST_F(LobbyPanelsTest, TheStripStaysEmptyWithoutBothRowsALobbyOrItsTiles) {
    auto* upgrade = openUpgrade<LobbyUpgradeLayer>("LobbyUpgradeLayer", kLobbyId);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_EQ(tilesOf(upgrade->newBuildingsStrip()).size(), 3u);
    s_building_info* lobby = state->findBuilding(kLobbyId);
    struct Case {
        int16_t level;
        const char* why;
    };
    for (const Case& c : {Case{3, "no row for level 4"}, Case{0, "no row for level 0"},
                          Case{9, "no row for either"}}) {
        lobby->level = c.level;
        upgrade->showNewBuildings();
        EXPECT_TRUE(tilesOf(upgrade->newBuildingsStrip()).empty()) << c.why;
        EXPECT_FLOAT_EQ(upgrade->newBuildingsStrip()->getContentSize().width, 400) << c.why;
    }
    lobby->level = 2;
    sandbox.bundle().write("data/layout/common/dt_Bat_xg.ccbi", "not a layout");
    upgrade->showNewBuildings();
    EXPECT_TRUE(tilesOf(upgrade->newBuildingsStrip()).empty()) << "unreadable tiles keep no slot";
    EXPECT_FLOAT_EQ(upgrade->newBuildingsStrip()->getContentSize().width, 400);

    state->buildings().erase(kLobbyId);
    upgrade->showNewBuildings();
    EXPECT_TRUE(tilesOf(upgrade->newBuildingsStrip()).empty()) << "no lobby";
}

// Below lobby level 3 the information keeps the meat of the moment it was opened; from level 3
// on it follows the record every frame.
TEST_F(LobbyPanelsTest, TheInformationFollowsTheMeatFromLevelThreeOn) {
    auto* info = openInfo<LobbyInfoLayer>("LobbyInfoLayer", kLobbyId);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->titleLabel()), "Lobby(T:2)");
    EXPECT_EQ(text(info->goldLabel()), "300/2000");
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 15.0f);
    EXPECT_EQ(text(info->hpLabel()), "200/200");
    s_building_info* lobby = state->findBuilding(kLobbyId);
    lobby->meat = 500;
    frames->step();
    frames->step();
    EXPECT_EQ(text(info->goldLabel()), "300/2000") << "level 2 keeps the opening moment";

    lobby->level = 3;
    info->refresh();
    EXPECT_EQ(text(info->goldLabel()), "500/3000");
    std::vector<std::string> seen;
    for (uint32_t meat : {600u, 900u, 4000u}) {
        lobby->meat = meat;
        frames->step();
        seen.push_back(text(info->goldLabel()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"600/3000", "900/3000", "4000/3000"}));
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 100.0f);
    state->buildings().erase(kLobbyId);
    frames->step();
    EXPECT_EQ(text(info->goldLabel()), "4000/3000") << "the last values stay";
}

}  // namespace
