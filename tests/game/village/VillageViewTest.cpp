/*
 * Supplies the tables and state helpers behind the village layer tests. The XML literals form a
 * chain of ids: the building, soldier, hero, animal and ground item tables map a game type, some
 * also a level, to a unit_type_id, and that id names a record in kUnits with the footprint and hit
 * points. The constructor writes them into the sandbox bundle. Tests then fill the village by two
 * routes: buildings go straight into PlayerState, while animals and plants travel as messages
 * through deliver.
 */
#include "tests/game/village/VillageViewTest.h"

#include "game/data/PlayerState.h"

namespace {

// Target of each unit_type_id in the tables below, so an id changed here must change there and in
// the header's constants too. Unit 1002 is the outsized footprint: 40 x 40 on the 44-cell grid
// leaves 4 cells of play along each axis.
const char kUnits[] = R"(<units>
  <unit id="1001" type="0" hp_max="1000" building_width="4" building_height="4"/>
  <unit id="1002" type="0" hp_max="1000" building_width="40" building_height="40"/>
  <unit id="2001" type="2" hp_max="500" building_width="3" building_height="3"/>
  <unit id="9001" type="0" hp_max="500" building_width="3" building_height="3"/>
  <unit id="10001" type="0" hp_max="500" building_width="3" building_height="3"/>
  <unit id="11001" type="0" hp_max="500" building_width="2" building_height="2"/>
  <unit id="100001" type="6" type_ex="1" hp_max="10" building_width="1" building_height="1"/>
  <unit id="70111" type="6" type_ex="1" hp_max="10" building_width="1" building_height="1"/>
  <unit id="70112" type="6" type_ex="1" hp_max="10" building_width="34" building_height="34"/>
  <unit id="301" type="6" hp_max="10" move_speed="1" building_width="1" building_height="1"/>
  <unit id="401" type="6" type_ex="1" hp_max="10" building_width="2" building_height="2"/>
  <unit id="402" type="6" type_ex="1" hp_max="10" building_width="2" building_height="2"/>
  <unit id="501" type="5" hp_max="300" attack_damage="30" move_speed="2"/>
  <unit id="10100" type="4" hp_max="100" move_speed="2"/>
  <unit id="10200" type="4" hp_max="100" move_speed="2"/>
  <unit id="10300" type="4" hp_max="100" move_speed="2"/>
  <unit id="10400" type="4" hp_max="100" move_speed="2"/>
  <unit id="10500" type="4" hp_max="100" move_speed="2"/>
  <unit id="10600" type="4" hp_max="100" move_speed="2"/>
  <unit id="10700" type="4" hp_max="100" move_speed="2"/>
  <unit id="50101" type="4" hp_max="10" move_speed="2"/>
  <unit id="30801" type="4" hp_max="10" move_speed="2"/>
  <unit id="30901" type="4" hp_max="10" move_speed="2"/>
</units>
)";

// Type and level together pick the unit. Type 1 at level 4 gives 1001, a 4 x 4 footprint, but at
// level 2 it gives 1002, the 40 x 40 one. Type 1 has no row for levels 3 and 7 to 9, and the other
// types have level 1 alone.
const char kBuildingUnits[] = R"(<rows>
  <row id="1" type="1" level="1" ins_id="0" unit_type_id="1001"/>
  <row id="2" type="1" level="4" ins_id="0" unit_type_id="1001"/>
  <row id="11" type="1" level="2" ins_id="0" unit_type_id="1002"/>
  <row id="3" type="1" level="5" ins_id="0" unit_type_id="1001"/>
  <row id="4" type="1" level="6" ins_id="0" unit_type_id="1001"/>
  <row id="5" type="1" level="10" ins_id="0" unit_type_id="1001"/>
  <row id="6" type="2" level="1" ins_id="0" unit_type_id="2001"/>
  <row id="7" type="9" level="1" ins_id="0" unit_type_id="9001"/>
  <row id="8" type="10" level="1" ins_id="0" unit_type_id="10001"/>
  <row id="9" type="11" level="1" ins_id="0" unit_type_id="11001"/>
  <row id="10" type="100" level="1" ins_id="0" unit_type_id="100001"/>
</rows>
)";

// Ids step by 100, so each soldier type has a hundred of its own: type 3 is 10100 + 300 = 10400.
// The buff targets rely on this spacing.
const char kSoldierUnits[] = R"(<rows>
  <row id="1" type="0" level="1" unit_type_id="10100"/>
  <row id="2" type="1" level="1" unit_type_id="10200"/>
  <row id="3" type="2" level="1" unit_type_id="10300"/>
  <row id="4" type="3" level="1" unit_type_id="10400"/>
  <row id="5" type="4" level="1" unit_type_id="10500"/>
  <row id="6" type="5" level="1" unit_type_id="10600"/>
  <row id="7" type="6" level="1" unit_type_id="10700"/>
</rows>
)";

// Both hero types share unit 501, so a change to that record affects the two alike.
const char kHeroUnits[] = R"(<rows>
  <row id="1" type="11" level="1" elite="0" unit_type_id="501"/>
  <row id="2" type="12" level="1" elite="0" unit_type_id="501"/>
</rows>
)";

// A kind names two units: 301, which has a move speed, and the body 401, which has none. Unit 401
// also serves ground item types 1 and 4, so resizing it changes those as well.
const char kAnimalUnits[] = R"(<rows>
  <row id="1" type="1" unit_type_id="301" body_unit_type_id="401"/>
  <row id="2" type="2" unit_type_id="301" body_unit_type_id="401"/>
  <row id="3" type="3" unit_type_id="301" body_unit_type_id="401"/>
  <row id="4" type="4" unit_type_id="301" body_unit_type_id="401"/>
  <row id="5" type="5" unit_type_id="301" body_unit_type_id="401"/>
</rows>
)";

// Five animal kinds, so that every lobby level finds the kinds it draws from.
const char kAnimals[] = R"(<AnimalData>
  <row id="1" output="0.5" max_reserve="200"/>
  <row id="2" output="2" max_reserve="100"/>
  <row id="3" output="1" max_reserve="100"/>
  <row id="4" output="1" max_reserve="100"/>
  <row id="5" output="0" max_reserve="100"/>
</AnimalData>
)";

const char kGroundItemUnits[] = R"(<rows>
  <row id="1" type="1" unit_type_id="401"/>
  <row id="2" type="2" unit_type_id="402"/>
  <row id="3" type="4" unit_type_id="401"/>
</rows>
)";

// Target 101 covers records 10100 to 10199, which among the soldiers is type 0 alone; type 1 sits
// at 10200. Buffs 1 and 2 differ only in mod_type.
const char kBuffs[] = R"(<buffs>
  <buff id="1" target_indicate="101" mod_type="0" mod_value="12000"/>
  <buff id="2" target_indicate="101" mod_type="1" mod_value="12000"/>
  <buff id="3" target_indicate="700" mod_type="1" mod_value="12000"/>
</buffs>
)";

// The village's building table: the fixture's rows with the fight flag set apart for the
// ornament, and the barracks, camps and workshop this village needs.
const char kVillageViewBuildInfo[] = R"(<BuildInfo>
  <row id="101" type="1" max_reserve="1000"/>
  <row id="102" type="1" max_reserve="2000"/>
  <row id="103" type="1" max_reserve="5000"/>
  <row id="104" type="1" max_reserve="8000"/>
  <row id="105" type="1" max_reserve="8000"/>
  <row id="106" type="1" max_reserve="8000"/>
  <row id="107" type="1" max_reserve="8000"/>
  <row id="108" type="1" max_reserve="8000"/>
  <row id="109" type="1" max_reserve="8000"/>
  <row id="110" type="1" max_reserve="8000"/>
  <row id="201" type="2" max_reserve="500" output="0.5"/>
  <row id="901" type="9"/>
  <row id="902" type="9"/>
  <row id="903" type="9"/>
  <row id="904" type="9"/>
  <row id="905" type="9"/>
  <row id="906" type="9"/>
  <row id="907" type="9"/>
  <row id="1001" type="10" max_reserve="20"/>
  <row id="1101" type="11"/>
  <row id="10001" type="100" combat="0" move="0"/>
</BuildInfo>
)";

// The plant table with a tree of type 0 and a stone of type 1.
const char kPlants[] = R"(<Plant>
  <row id="1" name="plant_tree" type="0" cost_type="0" cost_resource="100" reward_type="1" cost_time="30"/>
  <row id="2" name="plant_stone" type="1" cost_type="2" cost_resource="20" reward_type="2" cost_time="0"/>
</Plant>
)";

}  // namespace

// Runs after the base class constructors and before gtest calls SetUp, so the tables are on disk
// before any SetUp code can read them.
VillageViewTest::VillageViewTest() {
    const TempDir& bundle = sandbox.bundle();
    bundle.write("data/config/CombatUnitDataClient.xml", kUnits);
    bundle.write("data/config/BuildingUnit.xml", kBuildingUnits);
    bundle.write("data/config/SoldierUnit.xml", kSoldierUnits);
    bundle.write("data/config/HeroUnit.xml", kHeroUnits);
    bundle.write("data/config/AnimalUnit.xml", kAnimalUnits);
    bundle.write("data/config/GroundItemUnit.xml", kGroundItemUnits);
    bundle.write("data/config/CombatGlobalBuff.xml", kBuffs);
    // Row ids here follow type * 100 + level: 110 is type 1 at level 10, while 1001 is type 10 at
    // level 1. Type 9 has rows up to level 7 here but a unit row for level 1 only.
    bundle.write("data/config/table/BuildInfo.xml", kVillageViewBuildInfo);
    bundle.write("data/config/table/Plant.xml", kPlants);
    bundle.write("data/config/table/AnimalData.xml", kAnimals);
}

// Stores the record without sending a message. An id already present is overwritten, and the
// returned reference lets a test adjust further fields of the stored record.
s_building_info& VillageViewTest::addBuilding(uint32_t id, int16_t kind, int16_t level, int32_t x,
                                              int32_t y) {
    // The assignment yields its left side, so the reference names the element inside the container
    // and not the value copied into it.
    s_building_info& stored = PlayerState::instance()->buildings()[id] = at(id, kind, level, x, y);
    // Keeps lobbyId in step with the records. With two lobbies the later call wins: adding 7 and
    // then 9 leaves 9.
    if (kind == PlayerState::kLobby) PlayerState::instance()->lobbyId = static_cast<int32_t>(id);
    return stored;
}

// The whole vector goes out as one message, so an empty vector still delivers a message with no
// animals.
void VillageViewTest::setAnimals(const std::vector<tagAnimal>& animals) {
    deliver({animalList(animals)});
}

void VillageViewTest::setPlants(const std::vector<s_plant_data>& list) {
    deliver({plantList(list)});
}
