#pragma once
#include <cstdint>
#include <string>

#include "tests/game/world/UnitViewsTest.h"

// Units whose views run the idle, barrel and work behaviours, over the unit views' fixture: a
// tower that turns a barrel, an idler that fidgets, and a gold mine and a lobby for the village's
// building table. The tests in an attack are the map's; those in the village the village's.
class UnitBehaviours : public UnitViewsTest {
protected:
    // Bodies with the states the behaviours set; the tower turns a barrel (tag 11), the idler
    // fidgets ("lei").
    static constexpr const char* kSequences = R"(
sequence 0 std_0 1
sequence 1 lei_2 1
sequence 2 rdy_0 1
sequence 3 work_0 1
sequence 4 stop_0 1
sequence 5 run_0 1
autoplay 0
)";
    static constexpr const char* kTowerLayout = R"(
node UnitSprite {
  spriteFrame displayFrame "" "red.png"
  node CCSprite { integer tag 11  spriteFrame displayFrame "" "red.png" }
}
)";
    static constexpr const char* kIdlerLayout =
        R"(node UnitSprite { spriteFrame displayFrame "" "red.png" })";
    static constexpr int32_t kTowerUnit = 206;
    static constexpr int32_t kIdlerUnit = 209;
    // The tower, the idler, and a gold mine (207) and a lobby (208) for the village's building
    // table.
    static constexpr const char* kUnitRows = R"(
  <unit id="206" type="1" can_attack="0" hp_max="100" building_width="3" building_height="3"
        size="3" view="unit/tower.ccbi"/>
  <unit id="207" type="0" can_attack="0" hp_max="100" building_width="3" building_height="3"
        size="3" view="unit/tower.ccbi"/>
  <unit id="208" type="0" can_attack="0" hp_max="100" building_width="4" building_height="4"
        size="4" view="unit/tower.ccbi"/>
  <unit id="209" type="0" can_attack="0" hp_max="100" building_width="2" building_height="2"
        size="2" view="unit/idler.ccbi"/>
)";

    static constexpr int16_t kGoldMine = 2;
    static constexpr int16_t kLobby = 1;
    // Frames of 1/30 s: long enough to cover many turns and pauses in few frames.
    static constexpr float kFrame = 1.0f / 30;

    void SetUp() override {
        UnitViewsTest::SetUp();
        writeLayout("unit/tower.ccbi", std::string(kSequences) + kTowerLayout);
        writeLayout("unit/idler.ccbi", std::string(kSequences) + kIdlerLayout);
        resources.write("config/BuildingUnit.xml", R"(<rows>
  <row id="1" type="2" level="1" ins_id="0" unit_type_id="207"/>
  <row id="2" type="1" level="3" ins_id="0" unit_type_id="208"/>
</rows>
)");
        loadTables(kUnitRows);
    }
};
