/*
 * Builds the small map that the world tests draw. Setup writes pictures, layouts and config files
 * into the sandbox, loads the client config and unit table from them, and creates the world last.
 * A test then calls attachedView for a scene view of that world. Teardown goes the other way:
 * view, world, then the global tables.
 */
#include "tests/game/world/MapTest.h"

#include <cstdlib>
#include <vector>

#include "engine/CCScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/world/SceneView.h"
#include "tests/game/village/villageLayouts.h"
#include "tests/support/RgbaImage.h"

namespace {

// The ASSERT returns from this helper alone, so a failed write is reported but the caller's setup
// carries on.
void writePng(const ResourceSandbox& resources, const std::string& path, int width, int height,
              const std::vector<uint8_t>& pixels) {
    resources.write(path, "");
    ASSERT_TRUE(RgbaImage(width, height, pixels).writePng(resources.path(path)));
}

}  // namespace

void MapTest::SetUp() {
    MapUnitsTest::SetUp();
    writeImage("map/ground.png", 8, 8, kGround);
    std::vector<uint8_t> border;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Tests pixel centres against a diamond with half axes 32 and 24. In row 48, x = 33
            // gives 0.97 and is transparent, while x = 32 gives 1.005 and stays red.
            const bool hole = std::abs(x - 64 + 0.5f) / 32 + std::abs(y - 48 + 0.5f) / 24 <= 1;
            border.insert(border.end(), {255, 0, 0, static_cast<uint8_t>(hole ? 0 : 255)});
        }
    }
    writePng(resources, "map/border.png", 128, 96, border);
    writePng(resources, "map/shade.png", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 0));
    writeLayout("layout/weather.ccbi", "node CCNode { }");
    writeVillageLayouts([this](const std::string& path, const std::string& bytes) {
        resources.write(path, bytes);
    });
    resources.write("config/maps.xml", R"(<maps>
  <map name="test" ground="map/ground.png" deco="map/border.png" blank_width="64"
       weather="layout/weather.ccbi"/>
  <map name="bare" ground="map/ground.png" deco="map/missing.png" blank_width="64"/>
</maps>)");
    writeClientConfig();
    std::string rows;
    for (int32_t id : {fixture_units::kSoldier, fixture_units::kHero, fixture_units::kLobby,
                       fixture_units::kGuard, fixture_units::kTower, fixture_units::kWall})
        rows += "  <unit id=\"" + std::to_string(id) + "\"/>\n";
    resources.write("config/CombatUnitDataClient.xml", "<units>\n" + rows + "</units>\n");
    CombatUnitData::instance()->load();
    world = std::make_unique<cc_engine::cc_game>(&data, false);
}

void MapTest::TearDown() {
    dropView();
    world.reset();
    CombatUnitData::instance()->clear();
    clientConfig().clear();
    MapUnitsTest::TearDown();
}

// Replaces the whole file and reloads it, with the extra rows following the standard ones.
void MapTest::writeClientConfig(const std::string& extraRows) {
    resources.write("config/client.xml", R"(<client>
  <option name="ground_tile_num" value="40"/>
  <option name="ground_tile_width" value="1.6"/>
  <option name="ground_tile_height" value="1.2"/>
  <option name="scene_scale_init" value="1"/>
  <option name="mask_sprite_filename" value="map/shade.png"/>
)" + extraRows + "</client>");
    loadClientConfig();
}

// One view exists at a time: a pointer returned by an earlier call is dangling after this one.
SceneView* MapTest::attachedView(const std::string& mapName, int mode) {
    dropView();
    sceneView = new SceneView(mapName);
    sceneView->attachGame(world.get(), scene, mode);
    return sceneView;
}

// Clearing the pointer makes a repeated call harmless, as when a test drops the view before
// teardown does.
void MapTest::dropView() {
    if (!sceneView) return;
    sceneView->detach();
    delete sceneView;
    sceneView = nullptr;
}
