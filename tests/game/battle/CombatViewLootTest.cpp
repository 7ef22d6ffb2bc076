#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleScore.h"
#include "game/battle/CombatView.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "tests/game/battle/CombatViewFixture.h"

namespace {

using cc_engine::cc_unit;

constexpr uint32_t kLobby = 200, kStorage = 201;

// A lobby, a gold storage holding the gold and a tower.
OpponentData storageVillage(uint32_t gold) {
    OpponentData data;
    data.name = "Sigrid";
    s_building_info storage = placed(kStorage, 3, 1, cellAt(20, 10));
    storage.gold = gold;
    data.buildings = {placed(kLobby, 1, 1, cellAt(10, 10)), storage,
                      placed(202, 2, 1, cellAt(26, 20))};
    return data;
}

tagHero defender(int16_t type, int16_t level) {
    tagHero hero = tagHero::make(type);
    hero.assignment = 1;
    hero.post = 202;
    hero.starLevel = level;
    return hero;
}

// The defending heroes on the field, in the order they were placed.
std::vector<cc_unit*> defenders(CombatView* view) {
    std::vector<cc_unit*> list;
    for (const auto& [id, unit] : view->world().map().units())
        if (unit->team() == 2 && unit->info().type == 5) list.push_back(unit.get());
    return list;
}

BattleScore scored(CombatView* view) {
    BattleScore score = view->score();
    score.update();
    return score;
}

// A storage yields a fifth of its gold up to 200000 plus 1000, times the factor of the lobby
// levels' gap: half two levels above the opponent, 80 % one level above; an instance yields
// what is stored.
TEST_F(CombatViewTest, AStoragesLootFollowsTheRulesAndTheLevelGap) {
    struct Case {
        int16_t playerLobby;
        uint32_t stored;
        bool instance;
        uint32_t lootable;
    };
    const Case cases[] = {{3, 1000005, false, 100500},
                          {2, 1000005, false, 160800},
                          {1, 1000005, false, 201000},
                          {1, 2500, false, 1500},
                          {3, 1000005, true, 1000005}};
    for (const Case& c : cases) {
        armPlayer(c.playerLobby, {});
        OpponentData data = storageVillage(c.stored);
        data.isInstance = c.instance;
        CombatView* view = enter(data);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->loot().buildings.at(kStorage).gold, c.lootable)
            << c.playerLobby << " " << c.stored << " " << c.instance;
    }
}

// Half the hit points give half the loot long before the score counts the building; healing
// gives nothing back; the fall counts, and the main building adds a star.
TEST_F(CombatViewTest, DamageTakesLootInProportionAndDestructionScores) {
    armPlayer(3, {});
    giveGoldAndCamps(500, 1);
    CombatView* view = enter(storageVillage(1000005));
    ASSERT_NE(view, nullptr);
    cc_unit* storage = unitOfRecord(view, kStorage);
    ASSERT_NE(storage, nullptr);
    storage->set_hp(storage->hp_max() / 2);
    EXPECT_EQ(view->loot().lootedTotal(0), 50250u);
    EXPECT_FLOAT_EQ(view->loot().remainingOf(kStorage, 0), 0.5f * 1000005 / 2000);
    EXPECT_EQ(scored(view).buildingsDestroyed, 0);
    EXPECT_EQ(view->availableResource(0), 2000u) << "at most the player's capacity";
    storage->set_hp(storage->hp_max());
    EXPECT_EQ(view->loot().lootedTotal(0), 50250u) << "healing gives nothing back";

    storage->set_hp(0);
    EXPECT_EQ(view->loot().lootedTotal(0), 100500u);
    EXPECT_EQ(scored(view).percent, 33);
    EXPECT_EQ(scored(view).stars, 0);
    unitOfRecord(view, kLobby)->set_hp(0);
    EXPECT_EQ(scored(view).percent, 66);
    EXPECT_EQ(scored(view).stars, 2) << "one for half the village, one for the main building";
}

// The gold a dispatch may spend: the player's own, with the loot (not in a contest), less what
// was paid.
TEST_F(CombatViewTest, DispatchGoldIsOwnPlusLootedLessPaid) {
    armPlayer(1, {});
    giveGoldAndCamps(500, 1);
    slots->set(1, 5);
    for (bool contest : {false, true}) {
        OpponentData data = storageVillage(2500);
        data.isContest = contest;
        CombatView* view = enter(data);
        ASSERT_NE(view, nullptr);
        cc_unit* storage = unitOfRecord(view, kStorage);
        storage->set_hp(storage->hp_max() / 2);
        EXPECT_EQ(view->availableResource(0), contest ? 500u : 1250u);
        view->chargeDispatch(0);
        EXPECT_EQ(view->availableResource(0), contest ? 500u : 1240u);
    }
}

// Looted gold buys dispatches as it comes in: a count bounded by the gold rises while the fight
// takes the storage, above what the button showed when the fight began.
TEST_F(CombatViewTest, LootedGoldRaisesTheDispatchCount) {
    armPlayer(1, {});
    giveGoldAndCamps(20, 2);
    slots->set(1, 5);
    CombatView* view = enter(storageVillage(2500));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->dispatchableCount(0, false), 2) << "20 gold at 10 each";
    cc_unit* storage = unitOfRecord(view, kStorage);
    storage->set_hp(storage->hp_max() / 2);
    EXPECT_EQ(view->dispatchableCount(0, false), 10) << "770 gold, bounded by the ten places";
}

// A defender's meat goes only at its death, all of it; its items only when a hero of the
// attacker's is on the field. The first defender of a type is kept; one recovering gives no
// loot, its hits pass over the loot; an instance's defenders give no meat.
TEST_F(CombatViewTest, DefendersGiveMeatAtDeathAndItemsOnlyAfterAHeroLanded) {
    OpponentData data = storageVillage(0);
    tagHero recovering = defender(14, 1);
    recovering.reviveSeconds = 60;
    data.heroes = {defender(11, 2), defender(11, 5), recovering};
    data.heroLoopItems = {{11, 5001, 2}, {14, 5002, 1}};
    armPlayer(1, {20});
    for (bool heroLanded : {false, true}) {
        CombatView* view = enter(data);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->loot().heroes.size(), 1u);
        EXPECT_EQ(view->loot().heroes.at(11).meat, 40u) << "level 2, quality 1: the first";
        if (heroLanded) {
            view->selectedEntry = 0;
            tapCell(view, {30, 30});
            ASSERT_EQ(view->heroesDeployed(), 1);
        }
        const std::vector<cc_unit*> guards = defenders(view);
        ASSERT_EQ(guards.size(), 3u);
        guards[0]->set_hp(guards[0]->hp_max() / 2);
        EXPECT_EQ(view->loot().lootedTotal(2), 0u);
        guards[2]->set_hp(0);
        guards[0]->set_hp(0);
        EXPECT_EQ(view->loot().lootedTotal(2), 40u);
        // Each defender's items at its death, the recovering one's included.
        std::vector<int32_t> items;
        for (const tagHeroLoopItem& item : view->lootedItems()) items.push_back(item.itemId);
        EXPECT_EQ(items, heroLanded ? (std::vector<int32_t>{5002, 5001}) : std::vector<int32_t>{});
    }
    data.isInstance = true;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->loot().heroes.at(11).meat, 0u);
}

// Hero 14 on the field adds half the looted gold, hero 51 half the looted wood.
TEST_F(CombatViewTest, Heroes14And51AddHalfTheGoldOrTheWood) {
    armPlayer(4, {14, 51});
    OpponentData data = storageVillage(2500);
    data.buildings[0].wood = 5000;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    view->selectedEntry = 0;
    tapCell(view, {30, 30});
    ASSERT_EQ(view->deployedHeroTypes(), std::vector<int32_t>{14});
    unitOfRecord(view, kStorage)->set_hp(0);
    unitOfRecord(view, kLobby)->set_hp(0);
    EXPECT_EQ(view->loot().lootedTotal(0), 750u);
    EXPECT_EQ(view->loot().lootedTotal(1), 500u);
    EXPECT_EQ(view->heroLootBonus(0), 375u);
    EXPECT_EQ(view->heroLootBonus(1), 0u);
    view->selectedEntry = 1;
    tapCell(view, {30, 34});
    EXPECT_EQ(view->heroLootBonus(1), 250u);
}

// Only the first lobby is the main building: a second one (server data) falls as a plain one.
TEST_F(CombatViewTest, ASecondLobbyIsAPlainBuilding) {
    OpponentData data = storageVillage(0);
    data.buildings.push_back(placed(203, 1, 1, cellAt(34, 10)));
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    unitOfRecord(view, 203)->set_hp(0);
    EXPECT_FALSE(view->score().mainBuildingDestroyed);
    unitOfRecord(view, kLobby)->set_hp(0);
    EXPECT_TRUE(view->score().mainBuildingDestroyed);
    EXPECT_EQ(scored(view).stars, 2);
}

}  // namespace
