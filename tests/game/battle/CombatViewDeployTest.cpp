#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/ArmyEntry.h"
#include "game/battle/CombatView.h"
#include "game/foundation/NetWriter.h"
#include "game/sim/cc_global_buff.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/world/MyScrollView.h"
#include "game/world/RegionDisplayNode.h"
#include "game/world/SceneView.h"
#include "tests/game/battle/CombatViewFixture.h"

namespace {

using cc_engine::cc_point;
using cc_engine::cc_unit;

// The deployment point of a tap on a cell whose nearest open cell is the one below and left of
// it: that cell's corner plus the two offsets the generator gives after the seed.
cc_point<int> landingPoint(cc_point<int> cell, unsigned seed) {
    std::srand(seed);
    const unsigned r1 = static_cast<unsigned>(std::rand());
    const unsigned r2 = static_cast<unsigned>(std::rand());
    return {(cell.x - 1) * 50 + static_cast<int>(r1 % 25),
            (cell.y - 1) * 50 + static_cast<int>(r2 % 25)};
}

std::vector<cc_unit*> unitsOf(CombatView* view, int32_t team, int32_t infoType) {
    std::vector<cc_unit*> list;
    for (const auto& [id, unit] : view->world().map().units())
        if (unit->team() == team && unit->info().type == infoType) list.push_back(unit.get());
    return list;
}

TEST(HeroLimitInBattle, FollowsTheLobbyLevel) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2},
                                                 {5, 2}, {6, 3}, {9, 3}, {10, 0}};
    for (const auto& [lobby, limit] : cases) EXPECT_EQ(heroLimitInBattle(lobby), limit) << lobby;
}

// A tap in the preparation lands the chosen hero one cell below and left of the tapped one with
// the seeded offsets, starts the fight (its message carries tick 0), costs an energy point and
// spreads its aura over the attackers; a dispatch soldier then goes out with its tick, booked
// in the camp and the gold, and never counts among the deployments left.
TEST_F(CombatViewTest, ATapLandsTheChosenTroopAndTheFirstStartsTheFight) {
    armPlayer(1, {11});
    heroes->findHero(11)->skill = 4;
    giveGoldAndCamps(1000, 1);
    slots->set(1, 5);
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->deploymentsLeft(), 1);
    view->selectedEntry = 0;
    const cc_point<int> point = landingPoint({30, 10}, 77);
    tapCell(view, {30, 10}, 77);

    EXPECT_EQ(view->phase(), CombatView::kFighting);
    const std::vector<Bytes> heroes = sent("NET_SIC_hero_combat", 1);
    ASSERT_EQ(heroes.size(), 1u);
    ASSERT_EQ(heroes[0].size(), 28u);
    EXPECT_EQ(i32(heroes[0], 8), 11);
    EXPECT_EQ(i32(heroes[0], 12), point.x);
    EXPECT_EQ(i32(heroes[0], 16), point.y);
    EXPECT_EQ(i32(heroes[0], 20), 0) << "the clock restarts before the hero lands";
    EXPECT_EQ(i32(heroes[0], 24), 0);
    ASSERT_EQ(view->record().heroDispatches.size(), 1u);
    EXPECT_EQ(view->record().heroDispatches[0].tick, 0);
    EXPECT_EQ(view->record().heroDispatches[0].point, point);
    EXPECT_EQ(view->record().heroDispatches[0].hero.energy, 4) << "the hero as it was chosen";
    EXPECT_EQ(this->heroes->findHero(11)->energy, 3);
    const std::vector<cc_unit*> landed = unitsOf(view, 1, 5);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0]->position(), point);
    bool attackersBuffed = false;
    for (const auto& buff : view->world().map().global_buffs())
        attackersBuffed = attackersBuffed || buff->team == 1;
    EXPECT_TRUE(attackersBuffed);
    EXPECT_EQ(view->deploymentsLeft(), 0);

    view->selectedEntry = -1;
    view->selectedDispatch = 0;
    tapCell(view, {32, 14}, 5);
    const std::vector<Bytes> soldiers = sent("NET_SIC_privates_combat", 1);
    ASSERT_EQ(soldiers.size(), 1u);
    ASSERT_EQ(soldiers[0].size(), 24u);
    EXPECT_EQ(i32(soldiers[0], 8), 0);
    EXPECT_EQ((cc_point<int>{i32(soldiers[0], 12), i32(soldiers[0], 16)}),
              landingPoint({32, 14}, 5));
    ASSERT_EQ(view->record().soldierDispatches.size(), 1u);
    EXPECT_GT(view->record().soldierDispatches[0].tick, 0);
    EXPECT_EQ(i32(soldiers[0], 20), view->record().soldierDispatches[0].tick);
    EXPECT_EQ(view->record().soldierDispatches[0].unitInfoId, kSoldier);
    EXPECT_EQ(view->campUsed(), 1);
    EXPECT_EQ(view->dispatchGold(), 10);
    EXPECT_EQ(view->deploymentsLeft(), 0) << "dispatched soldiers never count";
}

// A cell next to a building only flashes the no-deploy outline; a cell in the band around the
// map is taken and lands on the map's outer cells.
TEST_F(CombatViewTest, ACellNextToABuildingFlashesAndTheBandLandsOnOuterCells) {
    armPlayer(1, {11});
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    view->selectedEntry = 0;
    tapCell(view, {14, 11});  // beside the lobby on cells 10 to 13
    EXPECT_EQ(view->sceneView()->regionNode()->getOpacity(), 255);
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    EXPECT_EQ(view->army()[0].count, 1);
    EXPECT_TRUE(server.requestsNamed("NET_SIC_hero_combat").empty());

    tapCell(view, {-2, 12});
    const std::vector<Bytes> heroes = sent("NET_SIC_hero_combat", 1);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(i32(heroes[0], 12) / 50, 0);
    EXPECT_EQ(i32(heroes[0], 16) / 50, 11);
}

// A finger held still deploys once per fast-click repeat while the entry lasts, and the map
// does not scroll meanwhile.
TEST_F(CombatViewTest, AHeldFingerDeploysOncePerRepeatWithTheMapStill) {
    instanceData->addRow(InstanceRow{5, 1, "", false, false, {{0, 1, 3}}});
    OpponentData data = village();
    data.isInstance = true;
    data.instanceId = 5;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    view->selectedEntry = 0;
    const CCPoint at = aimAt(view, {30, 10});
    touches->down(0, at);
    for (int i = 0; i < 30; ++i) frames->stepBy(0.05f);
    EXPECT_FALSE(view->sceneView()->scrollView()->isTouchEnabled());
    EXPECT_EQ(sent("NET_SIC_privates_combat", 3).size(), 3u);
    EXPECT_EQ(view->army()[0].count, 0);
    EXPECT_EQ(view->record().soldierDispatches.size(), 3u);
    touches->up(0, at);
    frames->step();
    EXPECT_TRUE(view->sceneView()->scrollView()->isTouchEnabled());
}

// Heroes with energy come first, then higher levels, then smaller types; at the battle's hero
// limit nothing more lands.
TEST_F(CombatViewTest, TheArmyOrdersHeroesAndStopsAtTheHeroLimit) {
    armPlayer(1, {11, 14, 20, 51});
    const std::vector<std::array<int16_t, 3>> heroFields = {
        {11, 0, 5}, {14, 4, 1}, {20, 2, 3}, {51, 1, 3}};  // type, energy, level
    for (const auto& [type, energy, level] : heroFields) {
        heroes->findHero(type)->energy = energy;
        heroes->findHero(type)->starLevel = level;
    }
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    std::vector<int16_t> order;
    for (const ArmyEntry& entry : view->army()) order.push_back(entry.hero().type);
    EXPECT_EQ(order, (std::vector<int16_t>{20, 51, 14, 11}));
    EXPECT_EQ(view->heroLimit(), 1);
    EXPECT_THROW(view->army()[0].soldier(), std::bad_variant_access);

    view->selectedEntry = 0;
    tapCell(view, {30, 10});
    view->selectedEntry = 1;
    tapCell(view, {30, 16});
    frames->step();
    ASSERT_EQ(sent("NET_SIC_hero_combat", 1).size(), 1u);
    frames->step(5);
    EXPECT_EQ(server.requestsNamed("NET_SIC_hero_combat").size(), 1u) << "the second hero stays";
    EXPECT_EQ(view->army()[1].count, 1);
    EXPECT_EQ(view->heroesDeployed(), 1);
    EXPECT_EQ(view->deploymentsLeft(), 0);
}

// A hero pays energy by the kind of battle: 1 in an attack, 2 in a meat hill, 3 in the
// yinglingdian, none in a contest or another instance.
TEST_F(CombatViewTest, AHeroPaysEnergyByTheKindOfBattle) {
    armPlayer(1, {11});
    struct Case {
        const char* kind;
        bool instance, contest, meatHill, yinglingdian;
        int16_t energyAfter;
    };
    const Case cases[] = {{"attack", false, false, false, false, 3},
                          {"contest", false, true, false, false, 4},
                          {"meat hill", true, false, true, false, 2},
                          {"yinglingdian", true, false, false, true, 1},
                          {"instance", true, false, false, false, 4}};
    for (const Case& c : cases) {
        heroes->findHero(11)->energy = 4;
        instanceData->addRow(InstanceRow{5, 1, "", c.meatHill, c.yinglingdian, {}});
        OpponentData data = village();
        data.isInstance = c.instance;
        data.instanceId = 5;
        data.isContest = c.contest;
        CombatView* view = enter(data);
        ASSERT_NE(view, nullptr);
        view->selectedEntry = 0;
        tapCell(view, {30, 10});
        ASSERT_EQ(view->heroesDeployed(), 1) << c.kind;
        EXPECT_EQ(heroes->findHero(11)->energy, c.energyAfter) << c.kind;
    }
}

// An instance brings its soldiers after the heroes, whose recovery it zeroes; a missing row
// brings none. A deployed hero that falls marks its entry.
TEST_F(CombatViewTest, AnInstanceBringsItsTroopsAndAFallenHeroIsMarked) {
    armPlayer(1, {11});
    heroes->findHero(11)->reviveStart = tagDWORDTime(2013, 5, 10, 11, 0, 0);
    heroes->findHero(11)->reviveSeconds = 600;
    instanceData->addRow(InstanceRow{5, 1, "", false, false, {{0, 1, 3}, {1, 2, 0}, {2, 1, 2}}});
    OpponentData data = village();
    data.isInstance = true;
    data.instanceId = 5;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->army().size(), 3u);
    EXPECT_EQ(view->army()[0].hero().reviveSeconds, 0);
    EXPECT_EQ(view->army()[0].hero().reviveStart.value(), 0u);
    EXPECT_EQ(view->army()[1].soldier().type, 0);
    EXPECT_EQ(view->army()[1].count, 3);
    EXPECT_EQ(view->army()[2].soldier().type, 2);
    EXPECT_EQ(view->army()[2].count, 2);
    EXPECT_EQ(view->deploymentsLeft(), 6);

    view->selectedEntry = 0;
    tapCell(view, {30, 10});
    const std::vector<cc_unit*> landed = unitsOf(view, 1, 5);
    ASSERT_EQ(landed.size(), 1u);
    landed[0]->set_hp(0);
    EXPECT_EQ(view->army()[0].dead, 1);

    data.instanceId = 6;
    view = enter(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->army().size(), 1u) << "no row, no troops";
}

// A troop whose unit the world would refuse lands nothing: nothing spent, sent or recorded,
// the fight not started.
TEST_F(CombatViewTest, ATroopWithoutAUnitRecordLandsNothing) {
    armPlayer(1, {11, 99});
    giveGoldAndCamps(1000, 1);
    slots->set(2, 5);
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    view->selectedEntry = 1;  // hero 99: no record
    tapCell(view, {30, 10});
    view->selectedEntry = -1;
    view->selectedDispatch = 1;  // soldier 1: no record
    tapCell(view, {30, 16});
    frames->step();
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    EXPECT_EQ(view->army()[1].count, 1);
    EXPECT_EQ(view->heroesDeployed(), 0);
    EXPECT_EQ(view->campUsed(), 0);
    EXPECT_EQ(view->dispatchGold(), 0);
    EXPECT_TRUE(view->record().heroDispatches.empty());
    EXPECT_TRUE(view->record().soldierDispatches.empty());
    EXPECT_TRUE(server.requestsNamed("NET_SIC_hero_combat").empty());
    EXPECT_TRUE(server.requestsNamed("NET_SIC_privates_combat").empty());
}

// Dispatching takes camp room and gold (a contest only room), with a notice for the reason of
// a 0; a type the tables do not price, or priced at no level of its list, gives 0.
TEST_F(CombatViewTest, DispatchingTakesCampRoomAndGold) {
    giveGoldAndCamps(35, 1);
    slots->set(4, 5);
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->campCapacity(), 5);
    const std::pair<int32_t, int32_t> counts[] = {{0, 3}, {2, 0}, {3, 0}, {4, 0}, {-1, 0}};
    for (const auto& [type, count] : counts)
        EXPECT_EQ(view->dispatchableCount(type, false), count) << type;
    for (int i = 0; i < 3; ++i) view->chargeDispatch(0);
    EXPECT_EQ(view->dispatchGold(), 30);
    EXPECT_EQ(view->campUsed(), 3);
    events.clear();
    EXPECT_EQ(view->dispatchableCount(0, true), 0);
    EXPECT_EQ(events.named("Notice"), std::vector<std::string>{"Notice money_cost_out 0"});

    OpponentData contest = village();
    contest.isContest = true;
    view = enter(contest);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->dispatchableCount(0, false), 5);
    for (int i = 0; i < 5; ++i) view->chargeDispatch(0);
    EXPECT_EQ(view->dispatchGold(), 0);
    events.clear();
    EXPECT_EQ(view->dispatchableCount(0, true), 0);
    EXPECT_EQ(events.named("Notice"), std::vector<std::string>{"Notice camp_cost_out 0"});

    NetWriter research("NET_SIS_send_privates_research_info", SoldierUpManager::kInfoBytes);
    research.i16At(12, -1);
    research.i16At(14, 7);  // soldier 0 at a level its list does not have
    deliver({research.bytes()});
    view = enter(village());
    EXPECT_EQ(view->dispatchableCount(0, false), 0);
}

}  // namespace
