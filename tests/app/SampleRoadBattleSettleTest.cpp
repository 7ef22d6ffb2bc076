// The sample road through a fought attack and a hunt: what the result shows reaches the village
// and stays there after a new login, the records list the battle as it was fought, and its replay
// plays.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/platform/CCEGLView.h"
#include "game/account/SynScene.h"
#include "game/account/SynchronizationLayer.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/DispatchBtn.h"
#include "game/battle/RecordPlayerLayer.h"
#include "game/battle/RecordSlot.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/ReplayView.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/showSynchronization.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/SampleRoadAttack.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace loot_road {

using namespace sample_road;
using controlFinder::centreOf;
using controlFinder::controlCalling;

std::string textOf(CCLabelBMFont* label) {
    return label && label->getString() ? label->getString() : "";
}

// The meat hill hunt of the sample player's lobby level.
constexpr int16_t kHunt = 8;

// The sample player on a day his meat hill hunt is open.
LoopbackPlayerFile huntDayPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    player.switches[0] = 1;
    return player;
}

// The bag as the game holds it and as the server does.
std::map<int32_t, int32_t> gameBag() {
    std::map<int32_t, int32_t> bag;
    for (const auto& [id, entry] : ItemManager::instance()->bag())
        bag[static_cast<int32_t>(id)] = entry.count;
    return bag;
}
std::map<int32_t, int32_t> serverBag(const LoopbackPlayerFile& player) {
    std::map<int32_t, int32_t> bag;
    for (const LoopbackPlayerFile::Item& item : player.items) bag[item.id] += item.count;
    return bag;
}

// Each hero's energy as the game holds it and as the server does.
std::map<int32_t, int32_t> gameEnergy() {
    std::map<int32_t, int32_t> energy;
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) energy[type] = hero.energy;
    return energy;
}
std::map<int32_t, int32_t> serverEnergy(const LoopbackPlayerFile& player) {
    std::map<int32_t, int32_t> energy;
    for (const LoopbackPlayerFile::Hero& hero : player.heroes) energy[hero.type] = hero.energy;
    return energy;
}

class SampleRoadBattleSettle : public SampleRoadAttack {
protected:
    SampleRoadBattleSettle() : SampleRoadAttack(huntDayPlayer()) {}

    // The village's HUD shows the counters given, and the server holds them; the bag, the
    // heroes' energy and the meat the hunt's hill still holds are the server's.
    void expectTheServersAccount(const Counters& counters) {
        frames->stepUntil([this] { return hudCounters() == serverCounters(world); });
        EXPECT_EQ(hudCounters(), counters);
        EXPECT_EQ(serverCounters(world), counters);
        const LoopbackPlayerFile server = world.player();
        EXPECT_EQ(gameBag(), serverBag(server));
        EXPECT_EQ(gameEnergy(), serverEnergy(server));
        const InstanceProgress* hill = InstanceManager::instance()->progressOf(kHunt);
        ASSERT_NE(hill, nullptr);
        int32_t held = -1;
        for (const LoopbackStage& stage : server.stages)
            if (stage.id == kHunt) held = stage.meat;
        EXPECT_EQ(hill->meat, held);
    }

    // A new login from the synchronisation, into the village again.
    void logInAgain() {
        showSynchronization(SynchronizationLayer::kLogin, 0);
        frames->step();
        ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
        enterSeeded<GameScene>();
        ASSERT_TRUE(frames->stepUntil([] { return hud() != nullptr; }));
        frames->step(kQuietFrames);
    }
};

// An attack fought with the whole army: the server settles it from what the game sent, and the
// village after the way home holds what the fight's counters showed, the loot the result
// showed added; the prestige follows. The attack page lists it with its stars, percent and
// loot, and its replay opens playing, with its speed control.
TEST_F(SampleRoadBattleSettle, TheLootOfAFoughtAttackReachesTheVillageAndItsRecord) {
    playToTheVillage(false);
    CombatView* view = searchAndAttack();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(deployTheArmy(view));
    ASSERT_NO_FATAL_FAILURE(fightToTheEnd(view));
    BattleResultLayer* result = view->resultLayer();

    const uint32_t looted[3] = {view->loot().lootedTotal(0) + view->heroLootBonus(0),
                                view->loot().lootedTotal(1) + view->heroLootBonus(1),
                                view->loot().lootedTotal(2)};
    ASSERT_GT(looted[0] + looted[1] + looted[2], 0u) << "the army took nothing";
    const uint32_t counters[3] = {view->availableResource(0), view->availableResource(1),
                                  view->availableResource(2)};
    const int32_t stars = view->score().stars, percent = view->score().percent;
    ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->settled != 0; }));
    EXPECT_EQ(world.attackRuns(), world.battleEnds()) << "the server's run of the fight differs";

    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(result, result, "onSave")));
    frames->step(kQuietFrames);
    touches.tap(1, centreOf(controlCalling(result, result, "c_Btn_xinglvse1")));
    ASSERT_TRUE(frames->stepUntil([this] { return showing<GameScene>(); }));
    frames->step(kQuietFrames);
    ResourceMgr* resources = ResourceMgr::instance();
    EXPECT_EQ((std::vector<int64_t>{resources->gold(), resources->wood(), resources->meat()}),
              (std::vector<int64_t>{counters[0], counters[1], counters[2]}));
    EXPECT_NE(world.prestige(), 0);

    // The attack page lists the battle as it was fought.
    ASSERT_TRUE(frames->stepUntil(
        [] { return BattleRecordDownload::instance()->attackRecords().size() == 1; }));
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    touches.tap(1, centreOf(controlCalling(hud, hud, "mOnClickedMail")));
    ASSERT_TRUE(
        frames->stepUntil([] { return sharedBattleRecords && sharedBattleRecords->isRunning(); }));
    BattleRecordLayer* list = sharedBattleRecords;
    // The defence page first: the neighbour's attack on the village, as it was fought.
    frames->step(kQuietFrames);
    EXPECT_TRUE(list->defenceShown());
    ASSERT_EQ(BattleRecordDownload::instance()->defenceRecords().size(), 1u);
    const BattleRecordSummary& defence = BattleRecordDownload::instance()->defenceRecords()[0];
    EXPECT_GT(defence.percent, 0) << "the sample defence was not fought";
    EXPECT_GT(defence.endTick, 0);
    ASSERT_EQ(list->defenceRows().size(), 1u);
    RecordSlot* defenceRow = list->defenceRows()[0];
    EXPECT_TRUE(nodeBoxes::shown(defenceRow)) << "the defence row is off the page";
    EXPECT_EQ(textOf(defenceRow->destruction()), std::to_string(defence.percent) + "%");
    EXPECT_EQ(defenceRow->winPad()->isVisible(), defence.win != 0);
    expectScreen("records_defence_fought");

    touches.tap(1, centreOf(controlCalling(list, list, "onAttackPage")));
    frames->step(kQuietFrames);
    ASSERT_EQ(list->attackRows().size(), 1u);
    RecordSlot* row = list->attackRows()[0];
    EXPECT_EQ(row->winPad()->isVisible(), stars >= 1);
    EXPECT_EQ(textOf(row->destruction()), std::to_string(percent) + "%");
    EXPECT_EQ(
        (std::vector<std::string>{textOf(row->gold()), textOf(row->wood()), textOf(row->meat())}),
        (std::vector<std::string>{std::to_string(looted[0]), std::to_string(looted[1]),
                                  std::to_string(looted[2])}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row->star(i)->isVisible(), i < stars) << "star " << i;
    expectScreen("records_fought");

    // Its replay plays at once: the fight's clock runs, and the speed control shows its rate and
    // changes it.
    touches.tap(1, centreOf(controlCalling(row, row, "onClickedPlay")));
    ASSERT_TRUE(frames->stepUntil([this] { return showing<ReplayScene>(); }));
    auto* scene = dynamic_cast<ReplayScene*>(director->getRunningScene());
    ReplayView* replay = scene->getView();
    for (int i = 0; i < kResultFrames; ++i) frames->stepBy(kAttackFrameSeconds);
    EXPECT_GT(replay->tick(), 0);
    ASSERT_NE(replay->controls(), nullptr);
    EXPECT_TRUE(replay->controls()->playStage()->isVisible());
    CCControl* speed = controlCalling(replay->controls(), replay->controls(), "onClickedAddRate");
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(nodeBoxes::shown(speed));
    EXPECT_STREQ(replay->controls()->rateLabel()->getString(), "X 1");
    expectScreen("replay_fought");
    touches.tap(1, centreOf(speed));
    frames->step();
    EXPECT_STREQ(replay->controls()->rateLabel()->getString(), "X 2");
    EXPECT_EQ(director->getScheduler()->getTimeScale(), 2.0f);
}

// The counts the dispatch buttons show, in button order (axemen, archers, breakers).
std::vector<std::string> dispatchCounts(CombatView* view) {
    std::vector<std::string> shown;
    for (DispatchBtn* button : view->hud()->dispatchButtons())
        shown.push_back(button->countLabel()->getString());
    return shown;
}

// Soldiers dispatched for gold are paid as the fight counted them: five axemen (40 gold each
// at the player's research level) take 200 from the fight's gold counter, and after a surrender
// the server's settlement leaves the village holding what the counter showed. A button counts
// what can still be bought, and the camp's 20 places and the gold are shared by every type: each
// axeman lowers the archers (one place, 50 gold) by its place and the breakers (two places, 150
// gold) by its price, from 1080 gold to 880; with nothing deployed and nothing looted the counts
// stand still.
// Then the meat hill hunt, won with the army: the village after the way home and after a new
// login holds what the fight's counters showed, the meat the result showed added, and the bag,
// the heroes' energy and the meat left on the hill are the server's.
TEST_F(SampleRoadBattleSettle, DispatchedSoldiersArePaidAtHomeAsTheFightCountedAndAHuntsMeatStays) {
    playToTheVillage(false);
    CombatView* view = searchAndAttack();
    ASSERT_NE(view, nullptr);
    const uint32_t counterBefore = view->availableResource(0);
    ASSERT_EQ(static_cast<int64_t>(counterBefore), ResourceMgr::instance()->gold());
    ASSERT_EQ(counterBefore, 1080u);
    EXPECT_EQ(dispatchCounts(view), (std::vector<std::string>{"x20", "x20", "x7"}));
    ASSERT_NO_FATAL_FAILURE(dispatchSoldiers(view, 5));
    ASSERT_EQ(view->dispatchGold(), 200);
    frames->stepBy(kAttackFrameSeconds);
    const std::vector<std::string> afterFive{"x15", "x15", "x5"};
    EXPECT_EQ(dispatchCounts(view), afterFive);
    for (int i = 0; i < kQuietFrames; ++i) {
        frames->stepBy(kAttackFrameSeconds);
        ASSERT_EQ(view->loot().lootedTotal(0), 0u);
        EXPECT_EQ(dispatchCounts(view), afterFive) << "frame " << i;
    }
    ASSERT_NO_FATAL_FAILURE(surrender(view));
    const uint32_t counter = view->availableResource(0);
    EXPECT_EQ(int64_t{counter}, int64_t{counterBefore} + view->loot().lootedTotal(0) - 200);
    ASSERT_NO_FATAL_FAILURE(homeFromTheResult(view));
    EXPECT_EQ(ResourceMgr::instance()->gold(), static_cast<int64_t>(counter));

    CombatView* hunt = huntTheMeatHill();
    ASSERT_NE(hunt, nullptr) << "the hunt did not open";
    ASSERT_TRUE(hunt->opponent().isInstance);
    ASSERT_NO_FATAL_FAILURE(deployTheArmy(hunt));
    ASSERT_NO_FATAL_FAILURE(fightToTheEnd(hunt));
    ASSERT_GE(hunt->score().stars, 1) << "the hunt was lost";
    ASSERT_GT(hunt->loot().lootedTotal(2), 0u) << "the army took no meat";
    const Counters shown{static_cast<int32_t>(hunt->availableResource(0)),
                         static_cast<int32_t>(hunt->availableResource(1)),
                         static_cast<int32_t>(hunt->availableResource(2)),
                         PlayerState::instance()->record().diamonds()};
    ASSERT_NO_FATAL_FAILURE(homeFromTheResult(hunt));
    {
        SCOPED_TRACE("home from the hunt");
        expectTheServersAccount(shown);
    }
    ASSERT_NO_FATAL_FAILURE(logInAgain());
    SCOPED_TRACE("after a new login");
    expectTheServersAccount(shown);
}

}  // namespace loot_road
