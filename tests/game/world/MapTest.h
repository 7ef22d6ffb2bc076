#pragma once
#include <memory>
#include <string>

#include "game/sim/cc_game.h"
#include "tests/game/world/MapUnitsTest.h"
#include "tools/sim_scenarios/fixture_unit_data.h"

class SceneView;

// A small map drawn as a player sees it. Forty 1.6 x 1.2 tiles a side make a 64 x 48 ground of
// a green power-of-two picture; the border "map/border.png" is 128 x 96 red with a transparent
// diamond exactly over the ground (blank_width 64: scale 1), so that the map's content is
// 128 x 96 and its fit scale on the 96 x 64 view is 0.75. The map "test" of "config/maps.xml"
// names them with a weather layout; the screen mask is fully transparent. The initial zoom is 1.
// The world runs the simulation's fixture records; the unit table gives each of them a view
// without pictures (tests of unit views write their own).
class MapTest : public MapUnitsTest {
protected:
    static constexpr Rgba kGround = {0, 255, 0, 255};
    static constexpr Rgba kBorder = {255, 0, 0, 255};

    void SetUp() override;
    void TearDown() override;

    // A client config of the map's settings and the extra rows given.
    void writeClientConfig(const std::string& extraRows = "");
    // A new scene view of the map, attached to the running scene in the mode.
    SceneView* attachedView(const std::string& mapName = "test", int mode = 0);
    // Detaches and deletes the view made by attachedView.
    void dropView();

    fixture_unit_data data;
    std::unique_ptr<cc_engine::cc_game> world;
    SceneView* sceneView = nullptr;  // owned
};
