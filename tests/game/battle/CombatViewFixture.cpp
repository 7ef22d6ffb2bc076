/*
 * Writes small game tables into the test's bundle and builds villages from them, so that battle
 * tests run on known numbers. A test gives the player a lobby, heroes, gold and camps first, then
 * enters a battle with an opponent's data and drives the returned view with taps and stepped
 * frames. The ids tie the pieces together: a building's kind and level pick a row that names a
 * unit record. One retain holds the battle scene from entering to leaving, and tear-down leaves it
 * before the tables go.
 */
#include "tests/game/battle/CombatViewFixture.h"

#include <cstdlib>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/CCTouchDispatcher.h"
#include "game/battle/CombatScene.h"
#include "game/foundation/NetReader.h"
#include "game/sim/cc_map.h"
#include "game/world/SceneView.h"
#include "tests/support/WaitUntil.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

// Unit records: a lobby, a tower that shoots, walls, an ornament, a tree, an animal's body, the
// defending hero, the attackers' soldiers, a barrack and the village's workers and farmers.
const char kUnits[] = R"(<units>
  <unit id="1001" type="0" hp_max="1000" building_width="4" building_height="4"/>
  <unit id="2001" type="1" hp_max="500" attack_damage="20" attack_interval="600" attack_range="300"
        target1="4" target2="5" building_width="3" building_height="3"/>
  <unit id="9001" type="1" hp_max="900" attack_damage="20" attack_interval="600" attack_range="300"
        target1="4" target2="5" building_width="3" building_height="3"/>
  <unit id="11001" type="0" hp_max="500" building_width="2" building_height="2"/>
  <unit id="3001" type="3" hp_max="300" building_width="1" building_height="1"/>
  <unit id="3002" type="0" hp_max="300" building_width="1" building_height="1"/>
  <unit id="100001" type="6" type_ex="1" hp_max="10" building_width="1" building_height="1"/>
  <unit id="401" type="6" type_ex="1" hp_max="10" building_width="2" building_height="2"/>
  <unit id="402" type="6" type_ex="1" hp_max="10" building_width="1" building_height="1"/>
  <unit id="501" type="5" hp_max="300" attack_damage="30" attack_interval="900" attack_range="40"
        move_speed="2" target1="4" target2="5"/>
  <unit id="10100" type="4" hp_max="120" attack_damage="15" attack_interval="600"
        attack_range="40" move_speed="3" space="1" target1="0" target2="1" is_ground="1"/>
  <unit id="10200" type="4" hp_max="5000" attack_damage="400" attack_interval="300"
        attack_range="60" move_speed="8" space="1" target1="0" target2="1" is_ground="1"/>
  <unit id="9003" type="0" hp_max="800" building_width="3" building_height="3"/>
  <unit id="50101" type="4" hp_max="10" move_speed="2"/>
  <unit id="30801" type="4" hp_max="10" move_speed="2"/>
  <unit id="30901" type="4" hp_max="10" move_speed="2"/>
</units>
)";
// Kind and level choose the unit, and ins_id chooses between rows that share both: kind 2 at level
// 1 is unit 2001, but 9001 for instance 250 or generated opponent 250. Kind 8 at level 2 leads to
// unit 3002 of type 0, where the wall 3001 has type 3, and kind 2 has no row for level 9;
// village() uses both gaps.
const char kBuildingUnits[] = R"(<rows>
  <row id="1" type="1" level="1" ins_id="0" unit_type_id="1001"/>
  <row id="2" type="2" level="1" ins_id="0" unit_type_id="2001"/>
  <row id="3" type="2" level="1" ins_id="250" unit_type_id="9001"/>
  <row id="4" type="8" level="1" ins_id="0" unit_type_id="3001"/>
  <row id="5" type="8" level="2" ins_id="0" unit_type_id="3002"/>
  <row id="6" type="100" level="1" ins_id="0" unit_type_id="100001"/>
  <row id="7" type="11" level="1" ins_id="0" unit_type_id="11001"/>
  <row id="8" type="3" level="1" ins_id="0" unit_type_id="11001"/>
  <row id="9" type="9" level="3" ins_id="0" unit_type_id="9003"/>
</rows>
)";
const char kHeroUnits[] = R"(<rows>
  <row id="1" type="11" level="1" elite="0" unit_type_id="501"/>
  <row id="2" type="14" level="1" elite="0" unit_type_id="501"/>
  <row id="3" type="20" level="1" elite="0" unit_type_id="501"/>
  <row id="4" type="51" level="1" elite="0" unit_type_id="501"/>
  <row id="5" type="12" level="2" elite="0" unit_type_id="501"/>
</rows>
)";
const char kAnimalUnits[] = R"(<rows>
  <row id="1" type="1" unit_type_id="402" body_unit_type_id="402"/>
</rows>
)";
const char kGroundItemUnits[] = R"(<rows>
  <row id="1" type="1" unit_type_id="401"/>
</rows>
)";
// The defending hero's aura: more hit points for the towers.
const char kCombatViewFixtureBuffs[] = R"(<buffs>
  <buff id="4" target_indicate="20" mod_type="0" mod_value="15000"/>
  <buff id="1" target_indicate="90" mod_type="0" mod_value="12000"/>
</buffs>
)";
// Expected amounts in the tests rest on max_reserve: 2000 for one storage caps the gold the player
// can hold, and 5 for a camp makes two camps ten places.
const char kBuildInfo[] = R"(<BuildInfo>
  <row id="101" type="1" max_reserve="1000"/>
  <row id="201" type="2" max_reserve="500" output="0.5"/>
  <row id="301" type="3" max_reserve="2000"/>
  <row id="1001" type="10" max_reserve="5"/>
  <row id="10001" type="100" combat="0" move="0"/>
</BuildInfo>
)";
// Soldier 0 lands as the attackers' soldier; soldier 1 has no unit record; soldier 5 fells a
// village in seconds.
const char kSoldierUnits[] = R"(<rows>
  <row id="1" type="0" level="1" unit_type_id="10100"/>
  <row id="2" type="1" level="1" unit_type_id="10998"/>
  <row id="3" type="5" level="1" unit_type_id="10200"/>
</rows>
)";
// Soldiers 0, 1 and 5 cost 10 gold and one place in the camp; soldier 2 has no price, soldiers 3
// and 4 no row.
const char kSoldierLevels[] = R"(<CreatePrivatesInfo>
  <row id="1" type="1" armory_level="1" weight="1" cost="10" create_time="20"/>
  <row id="2" type="2" armory_level="1" weight="1" cost="10" create_time="20"/>
  <row id="3" type="3" armory_level="1" weight="2" cost="0" create_time="20"/>
  <row id="4" type="6" armory_level="1" weight="1" cost="10" create_time="20"/>
</CreatePrivatesInfo>
)";
const char kMsgboxLayout[] = R"(
node CommonMsgboxEx {
  size contentSize 100 100 1
  node CCLabelTTF root mTitle { fontName fontName "DejaVu Sans" scaledFloat fontSize 20 0 text string "" }
  node CCLabelTTF root mContext { fontName fontName "DejaVu Sans" scaledFloat fontSize 20 0 text string "" }
}
)";

}  // namespace

// Cells are numbered row by row. x must stay below the grid size, or the number names a cell of a
// later row.
uint32_t cellAt(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x + y * cc_engine::kBuildingGridSize);
}

// Sets these four fields alone; gold, wood or an upgrade start are for the caller to add
// afterwards.
s_building_info placed(uint32_t id, int16_t kind, int16_t level, uint32_t cell) {
    s_building_info record;
    record.id = id;
    record.kind = kind;
    record.level = level;
    record.cell = cell;
    return record;
}

// Of the eleven buildings seven reach the world (100 to 104, 109 and 110), and five of those count
// for the score, since the wall and the ornament do not. Tests assert these numbers, so a building
// added here changes them.
OpponentData village() {
    OpponentData data;
    data.name = "Sigrid";
    data.buildings = {placed(100, 1, 1, cellAt(10, 10)), placed(101, 2, 1, cellAt(20, 20)),
                      placed(102, 2, 1, cellAt(26, 20)), placed(103, 8, 1, cellAt(30, 30)),
                      placed(104, 100, 1, cellAt(33, 33)), placed(109, 11, 1, cellAt(5, 5)),
                      placed(110, 11, 1, cellAt(8, 5)),
                      // a wall whose unit is no wall, a cell off the grid, a taken place, a
                      // level without a unit record
                      placed(105, 8, 2, cellAt(35, 35)), placed(106, 2, 1, 5000),
                      placed(107, 2, 1, cellAt(21, 21)), placed(108, 2, 9, cellAt(5, 30))};
    // Index 2 is the second tower, id 102, so the order of the list above matters. Its upgrade
    // keeps one worker busy, and the animal keeps the other.
    data.buildings[2].upgradeStart = tagDWORDTime(2013, 5, 10, 11, 0, 0);
    s_plant_data tree;
    tree.id = 1;
    tree.kind = 1;
    tree.cell = static_cast<int32_t>(cellAt(15, 30));
    tree.present = 1;
    // Differs from the tree in its id and in being absent, so one ground item is expected in the
    // world, not two.
    s_plant_data felled = tree;
    felled.id = 2;
    felled.present = 0;
    data.plants = {tree, felled};
    tagAnimal beast;
    beast.id = 1;
    beast.kind = 1;
    beast.hunt = static_cast<int32_t>(cellAt(36, 10));
    tagAnimal caught = beast;
    caught.id = 2;
    caught.empty = 1;
    data.animals = {beast, caught};
    // Post 101 puts the hero on the first tower, and skill 4 picks the buff row with id 4. The
    // idle hero below has no assignment, so tests expect one hero and one buff.
    tagHero guard = tagHero::make(11);
    guard.assignment = 1;
    guard.post = 101;
    guard.skill = 4;
    tagHero idle = tagHero::make(11);
    idle.assignment = 0;
    data.heroes = {guard, idle};
    return data;
}

// Building ids come from the opponent's data and unit ids from the world, so the view's records
// are searched for the match. Null means that the world did not take the building, which tests
// check for ids 105 to 108.
cc_engine::cc_unit* unitOfRecord(CombatView* view, uint32_t buildingId) {
    for (const auto& [unitId, record] : view->buildingRecords())
        if (record.id == buildingId) return view->world().map().find_unit(unitId);
    return nullptr;
}

// The tables are written in the constructor because SetUp loads them, and the constructor runs
// before it.
CombatViewTest::CombatViewTest() {
    const TempDir& bundle = sandbox.bundle();
    bundle.write("data/config/CombatUnitDataClient.xml", kUnits);
    bundle.write("data/config/BuildingUnit.xml", kBuildingUnits);
    bundle.write("data/config/HeroUnit.xml", kHeroUnits);
    bundle.write("data/config/AnimalUnit.xml", kAnimalUnits);
    bundle.write("data/config/GroundItemUnit.xml", kGroundItemUnits);
    bundle.write("data/config/CombatGlobalBuff.xml", kCombatViewFixtureBuffs);
    bundle.write("data/config/table/BuildInfo.xml", kBuildInfo);
    bundle.write("data/config/SoldierUnit.xml", kSoldierUnits);
    bundle.write("data/config/table/CreatePrivatesInfo.xml", kSoldierLevels);
    bundle.write("data/layout/interface/tyjm_xg.ccbi", ccbwriter::compileLayoutText(kMsgboxLayout));
}

// The optionals delay construction until the base class has set up its state, and give each test
// fresh tables.
void CombatViewTest::SetUp() {
    VillageTest::SetUp();
    unitData.emplace();
    unitData->load();
    instanceData.emplace();
    soldierData.emplace();
    soldierData->load();
    soldierLevels.emplace();
    synchronisations.emplace();
}

// The battle goes first, while the tables it was built on still exist; then they are destroyed in
// reverse order of their creation.
void CombatViewTest::TearDown() {
    leave();
    synchronisations.reset();
    soldierLevels.reset();
    soldierData.reset();
    instanceData.reset();
    unitData.reset();
    VillageTest::TearDown();
}

// Leaves an earlier battle first, so a test can call this in a loop. The opponent is set before
// the scene is shown. The director switches scenes at the next frame, so a frame of zero length
// completes the switch without using up any preparation time. Returns null if the scene cannot be
// created.
CombatView* CombatViewTest::enter(const OpponentData& data) {
    leave();
    battle = CombatScene::create("");
    if (!battle) return nullptr;
    battle->retain();
    battle->getView()->setOpponent(data);
    if (director->getRunningScene())
        director->replaceScene(battle);
    else
        director->runWithScene(battle);
    frames->stepBy(0);
    return battle->getView();
}

// Does nothing without a battle, so a test may leave early and tear-down may call it again. The
// release waits until the empty scene has taken over, which keeps the battle alive through its own
// exit.
void CombatViewTest::leave() {
    if (!battle) return;
    touches->cancelAll();
    director->replaceScene(CCScene::create());
    frames->stepBy(0);
    battle->release();
    battle = nullptr;
}

// The lobby has the fixed id 900, so another call replaces its level, while the heroes are added
// again on each call.
void CombatViewTest::armPlayer(int16_t lobbyLevel, const std::vector<int32_t>& heroTypes) {
    PlayerState::instance()->buildings()[900] = placed(900, 1, lobbyLevel, cellAt(30, 30));
    for (int32_t type : heroTypes) heroes->addHero(type);
}

// Two camps get ids 310 and 311 at x 2 and 5. The buildings are written straight into the player's
// state, so the gold total has to be recomputed at the end. Camps from an earlier call stay if a
// later one asks for fewer.
void CombatViewTest::giveGoldAndCamps(uint32_t gold, int camps) {
    s_building_info storage = placed(300, 3, 1, cellAt(40, 40));
    storage.gold = gold;
    PlayerState::instance()->buildings()[300] = storage;
    for (int i = 0; i < camps; ++i)
        PlayerState::instance()->buildings()[310 + i] =
            placed(310 + i, 10, 1, cellAt(2 + 3 * i, 40));
    ResourceMgr::instance()->recomputeGold();
}

// The result holds for the current scroll position only; after scrolling it must be asked for
// again.
CCPoint CombatViewTest::cellPoint(CombatView* view, cc_engine::cc_point<int32_t> cell) {
    const int32_t half = cc_engine::kBuildingCellSize / 2;
    return view->sceneView()->mapToWorld({cell.x * cc_engine::kBuildingCellSize + half,
                                          cell.y * cc_engine::kBuildingCellSize + half});
}

// Scrolls by the distance from the cell to the middle of the screen, then computes the point
// afresh, which stays right even if the map moved by less.
CCPoint CombatViewTest::aimAt(CombatView* view, cc_engine::cc_point<int32_t> cell) {
    const CCPoint at = cellPoint(view, cell);
    view->sceneView()->scrollBy(kWidth / 2.0f - at.x, kHeight / 2.0f - at.y);
    EXPECT_TRUE(frames->stepUntil(
        [this] { return director->getTouchDispatcher()->isDispatchEvents(); }, 5000));
    return cellPoint(view, cell);
}

// Seeding comes after aiming because the frames run there may draw random numbers; seeded earlier,
// the tap's result could depend on how many frames passed.
void CombatViewTest::tapCell(CombatView* view, cc_engine::cc_point<int32_t> cell, unsigned seed) {
    const CCPoint at = aimAt(view, cell);
    std::srand(seed);
    touches->tap(0, at);
}

// A wait that runs out is not reported here: the shorter list is returned and the caller must
// check its size. With a count of 0 the first look is enough, which suits checks that nothing was
// sent yet.
std::vector<Bytes> CombatViewTest::sent(const char* name, size_t atLeast) {
    std::vector<Bytes> list;
    waitUntil([&] {
        list = server.requestsNamed(name);
        return list.size() >= atLeast;
    });
    return list;
}

int32_t CombatViewTest::i32(const Bytes& bytes, size_t at) {
    int32_t value = 0;
    NetReader(bytes.data(), bytes.size()).i32At(at, value);
    return value;
}

// The phase is checked before each frame and once more after the last, so one reached on the final
// frame counts. With dt 0.03 and 2.1 seconds about 70 frames run.
bool CombatViewTest::runUntilPhase(CombatView* view, int phase, float dt, float seconds) {
    for (float t = 0; t < seconds; t += dt) {
        if (view->phase() == phase) return true;
        frames->stepBy(dt);
    }
    return view->phase() == phase;
}
