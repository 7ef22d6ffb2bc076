// The sample road through the frozen throne's lotteries: each draw is paid on both sides, shows
// what it won (the dice's cell and die face, the lotteries' cards turned to their items) and
// its prize reaches the counters of the HUD and the server alike, even through a dice result
// the game cannot take, which is told as a lost connection.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/platform/CCEGLView.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleCycle.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/store/GambleLayer.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/store/ResGambleLayer.h"
#include "game/store/RewardIcon.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/SampleRoadLottery.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace {
using namespace sample_road;

namespace lottery_road {

constexpr int kSettle = 30;
// The sample village's gold storage.
constexpr int16_t kGoldStorageKind = 3;

// The number a HUD counter shows ("1,200" reads 1200).
int32_t counter(const CCLabelBMFont* label) {
    std::string digits;
    for (char c : std::string(label->getString()))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

// The gold the server's storages hold.
uint32_t serverGold(const LoopbackGameWorld& world) {
    uint32_t gold = 0;
    for (const auto& entry : world.buildings())
        if (entry.second.kind == kGoldStorageKind) gold += entry.second.gold;
    return gold;
}

int32_t serverCount(const LoopbackGameWorld& world, int32_t item) {
    for (const LoopbackPlayerFile::Item& held : world.player().items)
        if (held.id == item) return held.count;
    return 0;
}

}  // namespace lottery_road

// The dice draw for the server's 10 diamonds rolls, then shows the cell it won (the pool's first,
// 500 gold) with its number on the die, the other cells hidden; the gold reaches the storages
// on both sides, the HUD's gold counter moves only once the die has landed, and after the show
// the cells hold the new pool. A second draw, which the server pays and grants but answers with
// a result naming another pool, ends the roll at the lost-connection box; its OK leads through
// a new login to a village whose HUD counts the server's account, that draw's prize included.
TEST_F(SampleRoad, TheDiceShowTheCellWonAndAResultTheyCannotTakeIsToldAsALostConnection) {
    using namespace lottery_road;
    playToTheVillage(false);
    TouchInjector touches(glView);
    auto* dice = openFromThrone<NewGambleLayer>(*frames, touches, BuildingMenuLayer::kDiceLottery,
                                                "NewGambleLayer");
    ASSERT_NE(dice, nullptr);
    const LotteryStore::Pool pool = LotteryStore::instance()->idsOf(LotteryStore::kDiceKind);
    ASSERT_EQ(pool[0], 1u) << "the sample pool begins with 500 gold";
    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    const int32_t gold = ResourceMgr::instance()->gold();
    const uint32_t goldAtServer = serverGold(world);

    touches.tap(3, controlFinder::centreOf(controlFinder::controlCalling(dice, dice, "onGamble")));
    ASSERT_TRUE(frames->stepUntil([&] {
        return dice->state() == NewGambleLayer::kRolling &&
               ResourceMgr::instance()->gold() == gold + 500;
    })) << "the die rolls, and the client holds the prize the server stored";
    frames->step();
    EXPECT_EQ(counter(hud()->goldLabel()), gold) << "the prize is not shown yet";
    EXPECT_EQ(counter(hud()->diamondLabel()), diamonds - 10) << "the price is paid at once";
    ASSERT_TRUE(
        frames->stepUntil([&] { return dice->state() == NewGambleLayer::kShowing; }, kRevealWaitMs))
        << "the die came to rest";
    for (size_t place = 0; place < dice->mRewardIcon.size(); ++place)
        EXPECT_EQ(dice->mRewardIcon[place]->isVisible(), place == 0) << place;
    ASSERT_NE(dice->die(), nullptr);
    for (int face = 1; face <= 6; ++face)
        EXPECT_EQ(dice->die()->getChildByTag(face)->isVisible(), face == 1) << face;
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), diamonds - 10);
    EXPECT_EQ(world.player().diamonds, diamonds - 10);
    EXPECT_EQ(ResourceMgr::instance()->gold(), gold + 500);
    EXPECT_EQ(serverGold(world), goldAtServer + 500);
    EXPECT_TRUE(frames->stepUntil([&] { return counter(hud()->goldLabel()) == gold + 500; }))
        << "the gold counter has counted up to the prize";
    EXPECT_EQ(counter(hud()->diamondLabel()), diamonds - 10);
    ASSERT_EQ(dice->state(), NewGambleLayer::kShowing) << "the prize is still shown";
    expectScreen("dice_lottery_won");

    ASSERT_TRUE(
        frames->stepUntil([&] { return dice->state() == NewGambleLayer::kReady; }, kRevealWaitMs));
    const LotteryStore::Pool turned = {pool[1], pool[2], pool[3], pool[4], pool[5], pool[0]};
    for (size_t place = 0; place < turned.size(); ++place) {
        EXPECT_TRUE(dice->mRewardIcon[place]->isVisible()) << place;
        EXPECT_EQ(static_cast<uint32_t>(dice->mRewardIcon[place]->rewardId), turned[place]);
    }

    world.setDiceResultKind(0);
    const Counters server = serverCounters(world);
    touches.tap(4, controlFinder::centreOf(controlFinder::controlCalling(dice, dice, "onGamble")));
    ASSERT_TRUE(frames->stepUntil([&] { return serverCounters(world) != server; }))
        << "the server took the price and granted the prize";
    ASSERT_TRUE(frames->stepUntil([&] {
        return lostConnectionBox(director->getRunningScene()) != nullptr;
    })) << "the player is told";
    EXPECT_EQ(dice->state(), NewGambleLayer::kReady) << "the die rolls no more";
    EXPECT_TRUE(dice->closeButton()->isVisible());
    CCScene* told = director->getRunningScene();
    CommonMsgboxEx* box = lostConnectionBox(told);
    touches.tap(5, controlFinder::centreOf(controlFinder::controlCalling(box, box, "onClickedOK")));
    ASSERT_TRUE(frames->stepUntil([&] {
        return showing<GameScene>() && director->getRunningScene() != told && hud() != nullptr;
    })) << "a new login into the village";
    const auto [goldAt, woodAt, meatAt, diamondsAt] = server;
    EXPECT_EQ(serverCounters(world), Counters(goldAt, woodAt + 500, meatAt, diamondsAt - 10))
        << "the second draw won the pool's next reward, 500 wood";
    frames->stepUntil([this] { return hudCounters() == serverCounters(world); });
    EXPECT_EQ(hudCounters(), serverCounters(world));
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The resource lottery's diamond draw takes the lobby level's 120 diamonds on both sides; its
// five cards turn to the five items won, which are in the bag on both sides; a tap on a card
// does nothing (the reveal stays, nothing is paid), and the HUD counts the diamonds left.
TEST_F(SampleRoad, TheResourceLotterysDiamondDrawIsPaidOnBothSidesAndItsCardsShowTheItems) {
    using namespace lottery_road;
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
        << "the bag came after the initial data";
    TouchInjector touches(glView);
    auto* lottery = openFromThrone<ResGambleLayer>(
        *frames, touches, BuildingMenuLayer::kResourceLottery, "ResGambleLayer");
    ASSERT_NE(lottery, nullptr);
    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    ASSERT_EQ(diamonds, 120);

    touches.tap(3,
                controlFinder::centreOf(controlFinder::controlCalling(lottery, lottery, "onDiam")));
    ASSERT_TRUE(
        frames->stepUntil([&] { return lottery->state() == GambleCycle::kShown; }, kRevealWaitMs));
    ResGambleEffectNode* reveal = lottery->effect();
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(frames->stepUntil([&] { return reveal->flipIndex() > reveal->shownCount(); },
                                  kRevealWaitMs));
    frames->step(kSettle);  // the last card has turned
    const std::vector<int32_t> won = {101, 102, 201, 301, 1101};
    expectCardsShow(reveal, won);
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), 0);
    EXPECT_EQ(world.player().diamonds, 0) << "the server took the lobby level's price";
    EXPECT_EQ(counter(hud()->diamondLabel()), 0);
    for (int32_t item : won)
        EXPECT_EQ(ItemManager::instance()->itemCount(item), serverCount(world, item)) << item;

    const CCRect card = nodeBoxes::worldBox(reveal->card(1)->front());
    touches.tap(4, CCPoint(card.getMidX(), card.getMidY()));
    frames->step(kSettle);
    EXPECT_EQ(findPopup("ResGambleLayer", getUIRoot()), lottery) << "a card's tap closes nothing";
    EXPECT_EQ(lottery->state(), GambleCycle::kShown);
    expectCardsShow(reveal, won);
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), 0);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The hero lottery's ten-draw for the server's 10 diamonds turns its ten cards to the ten items
// won; "再来十次" draws again from the result: the cards turn back, and the next ten (the pack's
// items in turn again) are shown; the HUD and the server count the 20 diamonds paid.
TEST_F(SampleRoad, TheHeroLotterysTenDrawsShowTheItemsWonAndAddUpOnTheHud) {
    using namespace lottery_road;
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }));
    TouchInjector touches(glView);
    auto* lottery =
        openFromThrone<GambleLayer>(*frames, touches, BuildingMenuLayer::kFunction, "GambleLayer");
    ASSERT_NE(lottery, nullptr);
    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    const std::vector<int32_t> won = {101, 102, 201, 301, 1101, 103, 202, 302, 1201, 203};
    // The opening panel's ten-draw, then the result panel's.
    CCNode* panels[] = {lottery->panel(), lottery->bigPanel()};
    const char* buttons[] = {"onLanchTen", "onLanchTen2"};
    for (int draw = 0; draw < 2; ++draw) {
        SCOPED_TRACE(draw);
        CCControl* button = controlFinder::controlCalling(panels[draw], lottery, buttons[draw]);
        ASSERT_TRUE(button && nodeBoxes::shown(button));
        touches.tap(3 + draw, controlFinder::centreOf(button));
        frames->step();
        ASSERT_NE(lottery->state(), GambleCycle::kShown) << "the draw went out";
        ASSERT_TRUE(frames->stepUntil([&] { return lottery->state() == GambleCycle::kShown; },
                                      kRevealWaitMs));
        frames->step(kSettle);
        expectCardsShow(lottery->tenEffect(), won);
        const int32_t left = diamonds - 10 * (draw + 1);
        EXPECT_EQ(PlayerState::instance()->record().diamonds(), left);
        EXPECT_EQ(world.player().diamonds, left);
        EXPECT_EQ(counter(hud()->diamondLabel()), left);
        for (int32_t item : won)
            EXPECT_EQ(ItemManager::instance()->itemCount(item), serverCount(world, item)) << item;
    }
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

}  // namespace
