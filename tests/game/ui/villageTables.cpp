/*
 * Writes the small set of data tables a village test needs into a bundle directory, as XML under
 * data/config. The tables refer to each other by id: buildings, heroes and animals name unit
 * records through unit_type_id, and the client's shop rows repeat the ids of the shop rows. An id
 * changed in one table must therefore be changed in those that use it.
 */
#include "tests/game/ui/villageTables.h"

#include <string>
#include <utility>

#include "tests/support/TempDir.h"

namespace {

// Unit records of the simulation's fixture, with the records the village adds: an ornament's
// and an animal's body (a 1 x 1 decoration).
std::string villageEditUnitRecords() {
    // Records with a building footprint keep size at 50 per cell of width: 1 cell is 50, 3 cells
    // are 150 and the 41 x 41 record is 2050. A new building record should keep to that.
    return R"(<units>
  <unit id="10101" type="1" size="100" attack_damage="30" attack_interval="1500" attack_range="300" attack_range_min="60" hp_max="500" building_width="2" building_height="2"/>
  <unit id="20101" type="2" size="50" can_attack="0" hp_max="400" building_width="1" building_height="1"/>
  <unit id="20201" type="2" size="100" can_attack="0" hp_max="900" building_width="2" building_height="2"/>
  <unit id="30101" type="3" size="50" can_attack="0" hp_max="300" building_width="1" building_height="1"/>
  <unit id="10301" type="0" size="150" can_attack="0" hp_max="2000" building_width="3" building_height="3"/>
  <unit id="60201" type="6" type_ex="1" size="50" can_attack="0" hp_max="10" building_width="1" building_height="1"/>
  <unit id="50201" type="5" size="50" attack_damage="40" attack_range="40" hp_max="800" move_speed="120"/>
  <unit id="60101" type="6" size="30" can_attack="0" hp_max="10" move_speed="60"/>
  <unit id="40101" type="4" size="50" attack_damage="20" attack_interval="1000" attack_range="30" hp_max="100" move_speed="100"/>
  <unit id="50101" type="4" size="30" can_attack="0" hp_max="10" move_speed="100"/>
  <unit id="90001" type="2" size="2050" can_attack="0" hp_max="10" building_width="41" building_height="41"/>
</units>
)";
}

// Every building kind of the village at levels 0 to 5, each kind one record.
std::string villageEditBuildingUnits() {
    // Pairs of building kind and unit record id. Several kinds share a record, as 3, 6, 10 and 16
    // do with 20201, and each id must exist among the unit records above.
    const std::pair<int, int> kinds[] = {{1, 10301},  {2, 20101},  {3, 20201},   {5, 90001},
                                         {6, 20201},  {7, 10101},  {8, 30101},   {10, 20201},
                                         {11, 20101}, {16, 20201}, {100, 60201}, {102, 60201}};
    std::string rows = "<rows>\n";
    // Ids run on across kinds and are not restarted, so they stay unique: 12 kinds at 6 levels
    // give 1 to 72, with kind 2 at level 0 getting 7.
    int id = 1;
    for (const auto& [kind, record] : kinds)
        for (int level = 0; level <= 5; ++level)
            rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(kind) +
                    "\" level=\"" + std::to_string(level) + "\" ins_id=\"0\" unit_type_id=\"" +
                    std::to_string(record) + "\"/>\n";
    return rows + "</rows>\n";
}

}  // namespace

// Must run before the tables are loaded from the bundle. The same fixed content is written on each
// call, so tests that share it also share its ids and limits.
void writeVillageTables(const TempDir& bundle) {
    bundle.write("data/config/client.xml", R"(<client>
  <row name="scene_scale_init" value="1"/>
  <row name="scene_scale_min" value="1"/>
</client>)");
    bundle.write("data/config/CombatUnitDataClient.xml", villageEditUnitRecords());
    bundle.write("data/config/BuildingUnit.xml", villageEditBuildingUnits());
    // Both heroes use unit record 50201, so they differ in type but not in their unit figures.
    bundle.write("data/config/HeroUnit.xml", R"(<rows>
  <row id="1" type="101" level="1" elite="0" unit_type_id="50201"/>
  <row id="2" type="102" level="1" elite="0" unit_type_id="50201"/>
</rows>)");
    // Walls and more buildings of every kind than the villages here hold.
    bundle.write("data/config/table/BuildNumLimit.xml", R"(<BuildNumLimit>
  <row id="1" build_gold_ore="1" workshop="2" wall="10"/>
  <row id="2" build_gold_ore="2" workshop="3" wall="20"/>
  <row id="3" build_gold_ore="3" workshop="3" wall="30"/>
</BuildNumLimit>)");
    // The store's workshop, its ornament with a choice, and hero 101 in the hero shop.
    bundle.write("data/config/table/ShopData.xml", R"(<ShopData>
  <row id="9001" type="1" type_ex="0" cost_type="0" cost="2000"/>
  <row id="9101" type="2" cost_type="3" cost="30"/>
  <row id="9201" type="5"/>
  <row id="20101" type="3" type_ex="101" cost_type="2" cost="300"/>
</ShopData>)");
    // Has one row for each id in ShopData.xml; a shop row added there needs its partner here to
    // keep the two in step.
    bundle.write("data/config/ShopDataClient.xml", R"(<ShopDataClient>
  <row id="9001" btn_type="1"/>
  <row id="9101" btn_type="1" skin_name="test"/>
  <row id="9201" skin_name="village"/>
  <row id="20101" shop_class="4"/>
</ShopDataClient>)");
    // The animal takes two unit records: 60101, which has a move speed, and 60201 for its body,
    // the one building kinds 100 and 102 also use.
    bundle.write("data/config/AnimalUnit.xml", R"(<rows>
  <row id="1" type="1" unit_type_id="60101" body_unit_type_id="60201"/>
</rows>)");
}
