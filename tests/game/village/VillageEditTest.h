#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "game/foundation/EditEvents.h"
#include "game/sim/cc_point.h"
#include "tests/game/village/VillageSceneTest.h"

namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// The village layer as the player meets it: the data tests' village (its tables, fresh
// managers, the game session on a loopback server) with the simulation fixture's unit records
// standing for the buildings, a map of small tiles that the test surface shows at zoom 1, and
// the village scene running on the director. Touches go through the injector; the frames are
// stepped. The selections the view reports are recorded.
class VillageEditTest : public VillageSceneTest {
public:
    // A selection as MapObjectSelectedEvent carries it.
    struct Selection {
        int32_t objectId;
        int32_t selected;
        int32_t kind;
        bool operator==(const Selection& o) const {
            return objectId == o.objectId && selected == o.selected && kind == o.kind;
        }
    };

protected:
    // Building kinds of the village and the unit records that stand for them.
    static constexpr int16_t kTowerKind = 7;
    static constexpr int16_t kWallKind = 8;
    static constexpr int16_t kOrnamentKind = 100;
    static constexpr int16_t kPlainOrnamentKind = 102;
    static constexpr int32_t kTowerRecord = 10101;  // 2 x 2, range 300, size 100
    static constexpr int32_t kMineRecord = 20101;   // 1 x 1
    static constexpr int32_t kWallRecord = 30101;   // 1 x 1
    static constexpr int32_t kHeroType = 101;
    static constexpr int32_t kPlayerId = 7;
    // The store goods of the village's land.
    static constexpr int32_t kLandGoods = 9201;

    VillageEditTest();
    void SetUp() override;
    void TearDown() override;

    // The player's data, buildings, heroes and animals arrive, then the village is entered and
    // takes touches.
    void enterVillage(const std::vector<s_building_info>& buildings,
                      const std::vector<tagHero>& heroes = {},
                      const std::vector<tagAnimal>& animals = {});
    // The screen point (GL coordinates) over a cell's centre.
    CCPoint cellPoint(cc_engine::cc_point<int32_t> cell) const;
    void tapCell(cc_engine::cc_point<int32_t> cell);
    // One finger down on a cell, moved over the cells, then up (or cancelled).
    void drag(const std::vector<cc_engine::cc_point<int32_t>>& cells, bool cancel = false);
    // The unit of a building, and its origin cell.
    cc_engine::cc_unit* unitOf(int32_t buildingId) const;
    cc_engine::cc_point<int32_t> originOf(int32_t buildingId) const;

    void onSelected(const GameEvent& event);

    std::vector<Selection> selections;
};
