// Sessions on the sample village against the loopback game server, which keeps the account as
// a game server keeps it (the game's tables for its charges and grants, the game's own rules for
// the attacks): after each step the HUD's counters and prestige, the heroes, the bag, the dice
// pool and the land in use are the server's, and the language switch's reload and a new login
// show every counter, hero, bag item, battle record, lottery mark, badge and the village's map
// as the screens showed them before.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/extension/CCControl.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "game/account/SynchronizationLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/RefreshRouShanNotice.h"
#include "game/buildings/OrnamentFontBtn.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/buildings/SoldierUpBtn.h"
#include "game/buildings/SoldierUpInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/data/AchievementManager.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/CombatUnitData.h"
#include "game/data/Cost.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/EnterPrizeLayer.h"
#include "game/social/FreindChatLayer.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/SocialMainLayer.h"
#include "game/store/GambleCycle.h"
#include "game/store/GambleLayer.h"
#include "game/store/GambleMsgbox.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/RefusalBattleNotice.h"
#include "game/store/ResGambleLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/GroundSkinGoodsBtn.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/PromotionGoodsButton.h"
#include "game/ui/RefusalBattle.h"
#include "game/ui/ResourceStoreButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/StoreRewardBtn.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/SampleRoadAttack.h"
#include "tests/app/SampleRoadLottery.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"
#include "tools/loopback/LoopbackAttackRun.h"
#include "tools/loopback/LoopbackGamePrices.h"
#include "tools/loopback/LoopbackGameTables.h"

namespace one_account {

using namespace sample_road;
using controlFinder::centreOf;
using controlFinder::controlCalling;

constexpr int kSettle = 30;
constexpr int32_t kGoldStorage = 4, kGoldMine = 3, kLoggingCamp = 5, kLab = 30, kAltar = 35;
constexpr int32_t kNewWall = 17, kWallGoods = 20008, kWallKind = 8, kWallCell = 638;
constexpr int16_t kRanger = 11;
constexpr int32_t kBuilderAchievement = 1;
// The sample friend with two unread lines.
constexpr uint32_t kBjorn = 501;
constexpr int32_t kArcher = 1;
constexpr int32_t kDayShield = 50001;
constexpr int32_t kSmallPack = 11001;
// Enough diamonds for every step; a gold storage too low for the research, which the shortage
// box makes up.
constexpr int32_t kDiamonds = 1000;
constexpr uint32_t kLowGold = 300;

// A hero's quality, stars, elite mark and energy.
using HeroFigures = std::tuple<int32_t, int32_t, int32_t, int32_t>;
// A battle record's loot, stars, percent and prestige.
using RecordFigures = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;

std::map<int32_t, HeroFigures> clientHeroes() {
    std::map<int32_t, HeroFigures> heroes;
    for (const auto& [type, hero] : HeroManager::instance()->heroes())
        heroes[type] = {hero.quality, hero.starLevel, hero.elite, hero.energy};
    return heroes;
}

std::map<int32_t, int32_t> clientBag() {
    std::map<int32_t, int32_t> bag;
    for (const auto& [id, entry] : ItemManager::instance()->bag())
        bag[static_cast<int32_t>(id)] = entry.count;
    return bag;
}

// Everything the screens show of the account.
struct ShownAccount {
    Counters counters;
    int32_t level = 0, experience = 0;
    std::map<int32_t, HeroFigures> heroes;
    std::map<int32_t, int32_t> bag;
    int32_t prestige = 0;
    std::vector<RecordFigures> defences, attacks;
    std::vector<std::string> badges;
    std::map<int32_t, int32_t> achievementSteps;
    int32_t awardDay = 0;
    bool awardPending = false;
    LotteryStore::Pool dicePool{};
    int16_t diceRefreshes = 0;
    int32_t rechargedDiamonds = 0, rechargedMoney = 0;
    uint32_t firstTenDrawDone = 0;
    int32_t land = 0;
    std::string map;          // the village's
    uint32_t huntOpened = 0;  // the hunt's paid opening, 0 none
};

// The map the village shows, "" out of the village.
std::string villageMap() {
    auto* village = dynamic_cast<GameScene*>(CCDirector::sharedDirector()->getRunningScene());
    return village ? village->getView()->sceneView()->mapName() : std::string();
}

// A badge as the screen shows it: hidden, or shown with its count.
std::string badge(const char* name, CCNode* node, CCLabelProtocol* label) {
    if (!node || !nodeBoxes::shown(node)) return std::string(name) + " hidden";
    return std::string(name) + " shown " + (label && label->getString() ? label->getString() : "");
}

ShownAccount shownAccount() {
    ShownAccount a;
    a.counters = hudCounters();
    a.level = PlayerState::instance()->record().level();
    ZeroLayer* shown = hud();
    if (shown) {
        a.experience = PlayerState::instance()->record().experience();
        a.prestige = shownNumber(shown->scoreLabel());
        a.badges = {
            badge("achievements", shown->achievementCountLabel(), shown->achievementCountLabel()),
            badge("defences", shown->defenceBadge(), shown->defenceLabel()),
            badge("buildable", shown->buildableBadge(), shown->buildableLabel()),
            badge("mail", shown->mailBadge(), shown->mailCountLabel())};
    }
    a.heroes = clientHeroes();
    a.bag = clientBag();
    for (const BattleRecordSummary& s : BattleRecordDownload::instance()->defenceRecords())
        a.defences.emplace_back(s.gold, s.wood, s.meat, s.stars, s.percent, s.prestige);
    for (const BattleRecordSummary& s : BattleRecordDownload::instance()->attackRecords())
        a.attacks.emplace_back(s.gold, s.wood, s.meat, s.stars, s.percent, s.prestige);
    std::vector<int32_t> open;
    AchievementManager::instance()->openIds(open);
    for (int32_t id : open) a.achievementSteps[id] = AchievementManager::instance()->find(id)->step;
    a.awardDay = PlayerState::instance()->awardDay;
    a.awardPending = PlayerState::instance()->awardPending != 0;
    a.dicePool = LotteryStore::instance()->idsOf(LotteryStore::kDiceKind);
    a.diceRefreshes = LotteryStore::instance()->refreshCount(LotteryStore::kDiceKind);
    a.rechargedDiamonds = PlayerState::instance()->rechargedDiamonds();
    a.rechargedMoney = PlayerState::instance()->rechargedMoney();
    a.firstTenDrawDone = PlayerState::instance()->record().u32At(PlayerRecord::kFirstTenDrawDone);
    a.land = PlayerState::instance()->landGoodsId();
    a.map = villageMap();
    a.huntOpened = PlayerState::instance()->record().u32At(PlayerRecord::kMeatHillOpenTime);
    return a;
}

void expectSameAccount(const ShownAccount& before, const ShownAccount& after, const char* when) {
    EXPECT_EQ(after.counters, before.counters) << when;
    EXPECT_EQ(after.level, before.level) << when;
    EXPECT_EQ(after.experience, before.experience) << when;
    EXPECT_EQ(after.heroes, before.heroes) << when;
    EXPECT_EQ(after.bag, before.bag) << when;
    EXPECT_EQ(after.prestige, before.prestige) << when;
    EXPECT_EQ(after.defences, before.defences) << when;
    EXPECT_EQ(after.attacks, before.attacks) << when;
    EXPECT_EQ(after.badges, before.badges) << when;
    EXPECT_EQ(after.achievementSteps, before.achievementSteps) << when;
    EXPECT_EQ(after.awardDay, before.awardDay) << when;
    EXPECT_EQ(after.awardPending, before.awardPending) << when;
    EXPECT_EQ(after.dicePool, before.dicePool) << when;
    EXPECT_EQ(after.diceRefreshes, before.diceRefreshes) << when;
    EXPECT_EQ(after.rechargedDiamonds, before.rechargedDiamonds) << when;
    EXPECT_EQ(after.rechargedMoney, before.rechargedMoney) << when;
    EXPECT_EQ(after.firstTenDrawDone, before.firstTenDrawDone) << when;
    EXPECT_EQ(after.land, before.land) << when;
    EXPECT_EQ(after.map, before.map) << when;
    EXPECT_EQ(after.huntOpened, before.huntOpened) << when;
}

// The sample player with the diamonds and the low gold storage of the session.
LoopbackPlayerFile sessionPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    player.diamonds = kDiamonds;
    for (LoopbackPlayerFile::Building& b : player.buildings)
        if (b.id == static_cast<uint32_t>(kGoldStorage)) b.held = kLowGold;
    return player;
}

class OneAccountRoad : public SampleRoadAttack {
protected:
    explicit OneAccountRoad(const LoopbackPlayerFile& player = sessionPlayer())
        : SampleRoadAttack(player) {
        world.setTableRules(loopbackGameTableRules());
    }
    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        SampleRoad::TearDown();
    }

    Counters serverCounters() const { return sample_road::serverCounters(world); }
    std::map<int32_t, HeroFigures> serverHeroes() const {
        std::map<int32_t, HeroFigures> heroes;
        for (const LoopbackPlayerFile::Hero& hero : world.player().heroes)
            heroes[hero.type] = {hero.quality, hero.star, hero.elite, hero.energy};
        return heroes;
    }
    std::map<int32_t, int32_t> serverBag() const {
        std::map<int32_t, int32_t> bag;
        for (const LoopbackPlayerFile::Item& item : world.player().items) bag[item.id] = item.count;
        return bag;
    }

    // The HUD's counters once they have rolled to the game's figures, against the server's; the
    // heroes and the bag too.
    void expectHudIsServer(const char* step) {
        frames->stepUntil([this] { return hudCounters() == serverCounters(); });
        EXPECT_EQ(hudCounters(), serverCounters()) << "after " << step;
        EXPECT_EQ(shownNumber(hud()->scoreLabel()), world.prestige()) << "after " << step;
        EXPECT_EQ(clientHeroes(), serverHeroes()) << "after " << step;
        EXPECT_EQ(clientBag(), serverBag()) << "after " << step;
        EXPECT_EQ(LotteryStore::instance()->idsOf(LotteryStore::kDiceKind),
                  world.lotteryPool(LotteryStore::kDiceKind))
            << "after " << step;
        EXPECT_EQ(PlayerState::instance()->record().i32At(PlayerRecord::kShopId), world.shopId())
            << "the beginners' chain after " << step;
        EXPECT_EQ(PlayerState::instance()->landGoodsId(), world.land())
            << "the land in use after " << step;
    }

    bool asked(const char* request) {
        return frames->stepUntil([this, request] {
            for (uint32_t id : world.requestIds())
                if (id == messageId(request)) return true;
            return false;
        });
    }

    // The village entered again after a reload, its HUD and lists settled.
    void enterAgain() {
        enterSeeded<GameScene>();
        frames->stepUntil([] {
            return hud() != nullptr &&
                   BattleRecordDownload::instance()->defenceState() ==
                       BattleRecordDownload::kAnswered &&
                   BattleRecordDownload::instance()->attackRefresh() == 0 &&
                   AchievementManager::instance()->find(kBuilderAchievement) != nullptr;
        });
        frames->step(kSettle);
    }

    // A new login from the settings' synchronisation, into the village again.
    void logInAgain() {
        showSynchronization(SynchronizationLayer::kLogin, 0);
        frames->step();
        ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
        enterAgain();
    }

    // The hub's hunt page, its door open; null when the hub or its door did not open.
    BattleSearchLayer* openTheHuntPage(TouchInjector& touches) {
        BattleSearchLayer* hub = openTheHub();
        if (!hub) return nullptr;
        touches.tap(1, centreOf(controlCalling(hub, hub, "onClickedOpen")));
        if (!frames->stepUntil([hub] { return hub->doorState() == BattleSearchLayer::kDoorOpen; }))
            return nullptr;
        frames->step(kSettle);
        return hub;
    }
    // What the hunt page offers: the hunt itself, and its paid opening.
    static std::pair<bool, bool> huntOffers(BattleSearchLayer* hub) {
        return {nodeBoxes::shown(controlCalling(hub, hub, "onClickedRoshan")),
                nodeBoxes::shown(controlCalling(hub, hub, "onClickedRoshanOpen"))};
    }
    // The hunt page against the server's account: the opening the server keeps is the game's, and
    // a hunt paid for is offered, its opening no longer.
    void expectTheHuntPageIsServer(BattleSearchLayer* hub, const char* step) {
        const uint32_t opened = world.player().meatHillOpenTime;
        EXPECT_NE(opened, 0u) << "after " << step;
        EXPECT_EQ(PlayerState::instance()->record().u32At(PlayerRecord::kMeatHillOpenTime), opened)
            << "after " << step;
        EXPECT_EQ(huntOffers(hub), std::make_pair(true, false)) << "after " << step;
    }

    // The closed hunt opened for diamonds from its page: the price the box shows is the one the
    // server takes, and the HUD shows what is left.
    void openTheHuntForDiamonds(TouchInjector& touches) {
        BattleSearchLayer* hub = openTheHuntPage(touches);
        ASSERT_NE(hub, nullptr);
        ASSERT_EQ(huntOffers(hub), std::make_pair(false, true)) << "the closed hunt";
        touches.tap(1, centreOf(controlCalling(hub, hub, "onClickedRoshanOpen")));
        auto* box = awaitPopup<RefreshRouShanNotice>(*frames, "RefreshRouShanNotice");
        ASSERT_NE(box, nullptr);
        frames->step(kSettle);
        const int32_t unpaid = PlayerState::instance()->record().diamonds();
        ASSERT_GE(unpaid, box->price());
        touches.tap(2, centreOf(box->confirmButton()));
        ASSERT_TRUE(asked("NET_SIC_open_meat_hill"));
        frames->stepUntil([this, unpaid] { return world.player().diamonds != unpaid; });
        frames->step(kSettle);
        EXPECT_EQ(world.player().diamonds, unpaid - RefreshRouShanNotice::kOpenPrice)
            << "the server took the opening's price";
        // The door closed on the paid hunt; the page opened again offers it.
        hub->close();
        frames->step(kSettle);
        hub = openTheHuntPage(touches);
        ASSERT_NE(hub, nullptr);
        expectTheHuntPageIsServer(hub, "the hunt's paid opening");
        hub->close();
        frames->step(kSettle);
    }

    // A tap on open ground: the building menu goes.
    void deselect() {
        dynamic_cast<GameScene*>(director->getRunningScene())->getView()->deselect();
        frames->step(kSettle);
    }

    void finishTheLobbyNow(TouchInjector& touches) {
        auto* village = dynamic_cast<GameScene*>(director->getRunningScene())->getView();
        BuildingMenuLayer* menu = tapBuilding(village, kLobbyId, touches, *frames);
        ASSERT_NE(menu, nullptr);
        touches.tap(2, menuButtonCentre(menu, BuildingMenuLayer::kFinishNow));
        frames->step();
        auto* box = dynamic_cast<FinishNowLayer*>(findPopup("FinishNowLayer", village));
        ASSERT_NE(box, nullptr);
        touches.tap(3, centreOf(box->okButton()));
        ASSERT_TRUE(asked("NET_SIC_building_up_level_end"));
        frames->step(kSettle);
        if (auto* pages = findPopup("LobbyUpgradeSuccessLayer", village))
            static_cast<PopLayer*>(pages)->close();
        frames->step(kSettle);
        deselect();
    }

    void raiseTheRanger(TouchInjector& touches) {
        auto* list = openFromBuildingMenu<HeroUpStarMainLayer>(
            *frames, touches, kAltar, BuildingMenuLayer::kFunction, "HeroUpStarMainLayer");
        ASSERT_NE(list, nullptr);
        frames->step(kSettle);
        UpHeroBtn* ranger = list->buttonAt(1);
        ASSERT_TRUE(ranger && ranger->heroId() == kRanger);
        touches.tap(3, centreOf(ranger->getControl()));
        auto* step = awaitPopup<HeroUpgradeStarLayer>(*frames, "HeroUpgradeStarLayer");
        ASSERT_NE(step, nullptr);
        frames->step(kSettle);
        touches.tap(4, centreOf(controlCalling(step, step, "mOnClickedcalefactiveBtn")));
        ASSERT_TRUE(asked("NET_SIC_hero_upstar"));
        // The village plays the step's effect, which holds every touch until it is over.
        GameView* village = dynamic_cast<GameScene*>(director->getRunningScene())->getView();
        ASSERT_TRUE(
            frames->stepUntil([village] { return village->heroUpgradeEffect() == nullptr; }));
        deselect();
    }

    void claimTheBuildersStep(TouchInjector& touches) {
        touches.tap(1, centreOf(controlCalling(hud(), hud(), "OnClickedAchievement")));
        auto* list = awaitPopup<AchievementLayer>(*frames, "AchievementLayer");
        ASSERT_NE(list, nullptr);
        frames->step(kSettle);
        AchvItem* row = list->row(kBuilderAchievement);
        ASSERT_TRUE(row && row->claimButton()->isVisible());
        touches.tap(2, centreOf(row->claimButton()->getControl()));
        ASSERT_TRUE(frames->stepUntil(
            [] { return AchievementManager::instance()->find(kBuilderAchievement)->step == 1; }));
        list->close();
        frames->step(kSettle);
    }

    // Bjorn's conversation read from the social panel: its tap opens the chat and clears his
    // unread lines, which the server is not told of.
    void readBjornsChat(TouchInjector& touches) {
        SocialStore* store = SocialStore::instance();
        ASSERT_TRUE(frames->stepUntil([store] {
            return store->unreadCount(kBjorn) > 0 && !store->messagesOf(kBjorn).empty();
        }));
        SocialMainLayer* panel = openSocialPanel(*frames, touches, 1, 2);
        ASSERT_NE(panel, nullptr);
        frames->step(kSettle);
        FriendInfoButton* bjorn = nullptr;
        for (CCObject* child : *panel->conversationList()->getContainer()->getChildren())
            if (auto* row = dynamic_cast<FriendInfoButton*>(child))
                if (row->entry().playerId == kBjorn && row->entry().kind == 0) bjorn = row;
        ASSERT_NE(bjorn, nullptr);
        // The row takes touches on the parent of its delete node.
        touches.tap(2, centreOf(bjorn->deleteNode()->getParent()));
        FreindChatLayer* chat = nullptr;
        ASSERT_TRUE(frames->stepUntil([&] {
            chat = dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", getUIRoot()));
            return chat && chat->isVisible();
        }));
        EXPECT_EQ(store->unreadCount(kBjorn), 0);
        frames->step(kSettle);
        touches.tap(3, centreOf(controlCalling(chat, chat, "onClickedClose")));
        ASSERT_TRUE(frames->stepUntil([&] { return panel->isVisible(); }));
        touches.tap(4, centreOf(controlCalling(panel, panel, "onClose")));
        ASSERT_TRUE(frames->stepUntil([&] { return !panel->isVisible(); }));
        frames->step(kSettle);
    }

    void claimTodaysAward(TouchInjector& touches) {
        touches.tap(1, centreOf(controlCalling(hud(), hud(), "onClickedPrize")));
        auto* prize = awaitPopup<EnterPrizeLayer>(*frames, "EnterPrizeLayer");
        ASSERT_NE(prize, nullptr);
        frames->step(kSettle);
        touches.tap(2, centreOf(controlCalling(prize, prize, "g1")));
        ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->awardDay == 2; }));
        frames->step(kSettle);
        for (const char* popup : {"GainItemLayer", "EnterPrizeLayer"})
            if (auto* open = dynamic_cast<PopLayer*>(findPopup(popup, getUIRoot()))) open->close();
        frames->step(kSettle);
    }

    void buyTheDayShield(TouchInjector& touches) {
        touches.tap(1, centreOf(controlCalling(hud(), hud(), "mOnClickedDefense")));
        frames->step(kSettle);
        auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
        ASSERT_NE(store, nullptr);
        auto* shield = dynamic_cast<RefusalBattle*>(store->cardOf(kDayShield));
        ASSERT_NE(shield, nullptr);
        touches.tap(2, centreOf(shield->getControl()));
        frames->step(kSettle);
        auto* box =
            dynamic_cast<RefusalBattleNotice*>(findPopup("RefusalBattleNotice", getUIRoot()));
        ASSERT_NE(box, nullptr);
        touches.tap(3, centreOf(box->buyButton()));
        ASSERT_TRUE(asked("NET_SIC_buy_protect"));
        frames->step(kSettle);
    }

    // The research asks for more gold than the storage holds: the shortage box buys the rest
    // for diamonds and the research goes on; it is finished at once for diamonds too.
    void researchWithBoughtGold(TouchInjector& touches) {
        auto* panel = openFromBuildingMenu<SoldierUpgradeLayer>(
            *frames, touches, kLab, BuildingMenuLayer::kFunction, "SoldierUpgradeLayer");
        ASSERT_NE(panel, nullptr);
        frames->step(kSettle);
        touches.tap(3, centreOf(panel->slot(kArcher)->getControl()));
        frames->step(kSettle);
        auto* detail =
            dynamic_cast<SoldierUpInfoLayer*>(findPopup("SoldierUpInfoLayer", getUIRoot()));
        ASSERT_NE(detail, nullptr);
        touches.tap(4, centreOf(detail->launchButton()->getControl()));
        auto* box = awaitPopup<ExchangeMsgbox>(*frames, "ExchangeMsgbox");
        ASSERT_NE(box, nullptr);
        frames->step(kSettle);
        touches.tap(5, centreOf(box->okButton()->getControl()));
        ASSERT_TRUE(asked("NET_SIC_buy_resource"));
        ASSERT_TRUE(asked("NET_SIC_uplevel_privates_research"));
        frames->step(kSettle);
        expectHudIsServer("the gold bought for the research");
        touches.tap(6, centreOf(panel->finishNowButton()));
        frames->step();
        auto* finish = dynamic_cast<FinishNowLayer*>(findPopup("FinishNowLayer", getUIRoot()));
        ASSERT_NE(finish, nullptr);
        touches.tap(7, centreOf(finish->okButton()));
        ASSERT_TRUE(asked("NET_SIC_uplevel_privates_research_end"));
        frames->step(kSettle);
        panel->close();
        frames->step(kSettle);
        deselect();
    }

    // A diamond pack of the store's recharge page, paid on the platform: the server credits it.
    void buyADiamondPack(TouchInjector& touches) {
        touches.tap(1, centreOf(controlCalling(hud(), hud(), "mOnClickedStore")));
        auto* store = awaitPopup<StoreLayer>(*frames, "StoreLayer");
        ASSERT_NE(store, nullptr);
        frames->step(kSettle);
        touches.tap(2, centreOf(store->categoryButton(0)->getControl()));
        frames->step(kSettle);
        auto* pack = dynamic_cast<CoverButton*>(store->cardOf(kSmallPack));
        ASSERT_NE(pack, nullptr);
        const int32_t recharged = PlayerState::instance()->rechargedDiamonds();
        touches.tap(3, centreOf(pack->getControl()));
        ASSERT_TRUE(frames->stepUntil([&] {
            return PlayerState::instance()->rechargedDiamonds() > recharged &&
                   AccountPlatformSDK::shared().paymentPending();
        }));
        AccountPlatformSDK::shared().answerPayments();
        EXPECT_EQ(lists.orders().issued(), 1);
        store->close();
        frames->step(kSettle);
    }

    // The dice drawn once and, once the die has shown its cell, their pool refreshed.
    void drawTheDice(TouchInjector& touches) {
        auto* dice = openFromThrone<NewGambleLayer>(
            *frames, touches, BuildingMenuLayer::kDiceLottery, "NewGambleLayer");
        ASSERT_NE(dice, nullptr);
        touches.tap(3, centreOf(controlCalling(dice, dice, "onGamble")));
        ASSERT_TRUE(frames->stepUntil([&] { return dice->state() == NewGambleLayer::kShowing; },
                                      kRevealWaitMs));
        ASSERT_TRUE(frames->stepUntil([&] { return dice->state() == NewGambleLayer::kReady; },
                                      kRevealWaitMs));
        // A free refresh of the pool, confirmed on its box.
        LotteryStore* store = LotteryStore::instance();
        const int16_t refreshed = store->refreshCount(LotteryStore::kDiceKind);
        ASSERT_LT(refreshed, LotteryStore::kFreeRefreshes);
        touches.tap(4, centreOf(controlCalling(dice, dice, "onRefresh")));
        auto* box = awaitPopup<GambleMsgbox>(*frames, "GambleMsgbox");
        ASSERT_NE(box, nullptr);
        frames->step(kSettle);
        ASSERT_FALSE(box->paid());
        touches.tap(5, centreOf(box->freeButton()->getControl()));
        ASSERT_TRUE(frames->stepUntil([&] {
            return !store->refreshPending() &&
                   store->refreshCount(LotteryStore::kDiceKind) == refreshed + 1;
        }));
        frames->step(kSettle);
        dice->close();
        frames->step(kSettle);
        deselect();
    }

    // A lottery of the throne's menu entry drawn by its first panel's button, then again by its
    // result panel's; closed once the second result shows.
    template <class Lottery>
    void drawTwice(TouchInjector& touches, BuildingMenuLayer::Button entry, const char* className,
                   const char* first, const char* again) {
        auto* lottery = openFromThrone<Lottery>(*frames, touches, entry, className);
        ASSERT_NE(lottery, nullptr);
        CCNode* panels[] = {lottery->panel(), lottery->bigPanel()};
        const char* buttons[] = {first, again};
        for (int draw = 0; draw < 2; ++draw) {
            SCOPED_TRACE(buttons[draw]);
            CCControl* button = controlCalling(panels[draw], lottery, buttons[draw]);
            ASSERT_TRUE(button && nodeBoxes::shown(button));
            touches.tap(3 + draw, centreOf(button));
            frames->step();
            ASSERT_NE(lottery->state(), GambleCycle::kShown) << "the draw went out";
            ASSERT_TRUE(frames->stepUntil([&] { return lottery->state() == GambleCycle::kShown; },
                                          kRevealWaitMs));
            frames->step(kSettle);
        }
        lottery->close();
        frames->step(kSettle);
        deselect();
    }

    void switchToEnglish(TouchInjector& touches) {
        chooseEnglishInTheSettings(touches, kSettle);
        enterAgain();
    }
};

TEST_F(OneAccountRoad, EveryStepKeepsTheHudOnTheServersAccountAndTheNextLoginShowsItAgain) {
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] {
        return BattleRecordDownload::instance()->defenceState() ==
                   BattleRecordDownload::kAnswered &&
               AchievementManager::instance()->find(kBuilderAchievement) != nullptr &&
               PlayerState::instance()->awardPending != 0;
    })) << "the lists after the initial data";
    ASSERT_FALSE(BattleRecordDownload::instance()->defenceRecords().empty());
    frames->step(kSettle);
    expectHudIsServer("the login");
    TouchInjector touches(glView);
    PlayerState* player = PlayerState::instance();

    ASSERT_NO_FATAL_FAILURE(finishTheLobbyNow(touches));
    expectHudIsServer("finishing the lobby now");

    player->startBuildingUpgrade(kGoldMine);
    ASSERT_TRUE(asked("NET_SIC_building_up_level"));
    frames->step(kSettle);
    expectHudIsServer("upgrading the gold mine");

    ASSERT_TRUE(player->createBuilding(kNewWall, kWallGoods, kWallKind, kWallCell, 0));
    ASSERT_TRUE(asked("NET_SIC_create_building"));
    frames->step(kSettle);
    expectHudIsServer("building a wall");

    tagDWORDTime::addSeconds(localNow, localNow, 600);
    frames->step(kSettle);
    ResourceMgr::instance()->harvestBuilding(kLoggingCamp);
    ASSERT_TRUE(asked("NET_SIC_collect_building_resource"));
    frames->step(kSettle);
    expectHudIsServer("harvesting the logging camp");

    const int32_t meat = ResourceMgr::instance()->meat();
    ASSERT_NO_FATAL_FAILURE(raiseTheRanger(touches));
    EXPECT_LT(ResourceMgr::instance()->meat(), meat) << "the star step costs meat";
    expectHudIsServer("the ranger's star step");

    const int32_t diamonds = player->record().diamonds();
    ASSERT_NO_FATAL_FAILURE(claimTheBuildersStep(touches));
    EXPECT_GT(player->record().diamonds(), diamonds) << "the step's diamonds";
    expectHudIsServer("the achievement's claim");

    ASSERT_NO_FATAL_FAILURE(claimTodaysAward(touches));
    expectHudIsServer("the seven-day award");

    const int32_t unshielded = player->record().diamonds();
    ASSERT_NO_FATAL_FAILURE(buyTheDayShield(touches));
    expectHudIsServer("the shield's purchase");
    EXPECT_LT(player->record().diamonds(), unshielded) << "the shield's price";

    ASSERT_NO_FATAL_FAILURE(researchWithBoughtGold(touches));
    expectHudIsServer("finishing the research now");

    // What the player read stays read: Bjorn's lines, and the achievements he looked at.
    ASSERT_NO_FATAL_FAILURE(readBjornsChat(touches));
    const ShownAccount played = shownAccount();
    EXPECT_EQ(played.badges[3], "mail shown 1") << "Freya's line alone";
    const auto newAchievements = [] {
        return badge("new achievements", hud()->achievementNoticeFront(), nullptr);
    };
    EXPECT_EQ(newAchievements(), "new achievements hidden");
    ASSERT_NO_FATAL_FAILURE(switchToEnglish(touches));
    expectSameAccount(played, shownAccount(), "the language switch");
    EXPECT_EQ(newAchievements(), "new achievements hidden") << "the language switch";
    expectHudIsServer("the language switch");

    ASSERT_NO_FATAL_FAILURE(logInAgain());
    expectSameAccount(played, shownAccount(), "a new login");
    EXPECT_EQ(newAchievements(), "new achievements hidden") << "a new login";
    expectHudIsServer("a new login");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The same account through a purchase, every lottery, an attack fought with every kind of
// deployment, an attack given up and the hunt opened for diamonds: after each step the HUD is the
// server's, and a new login shows all that the screens showed before it, the hunt's page too.
TEST_F(OneAccountRoad, PurchaseLotteriesAndAttacksKeepTheHudOnTheServersAccount) {
    openTheOrderDesk();
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] {
        return BattleRecordDownload::instance()->attackRefresh() == 0 &&
               AchievementManager::instance()->find(kBuilderAchievement) != nullptr &&
               !ItemManager::instance()->bag().empty();
    })) << "the lists after the initial data";
    frames->step(kSettle);
    expectHudIsServer("the login");
    TouchInjector touches(glView);
    PlayerState* player = PlayerState::instance();

    const int32_t unpaid = player->record().diamonds();
    ASSERT_NO_FATAL_FAILURE(buyADiamondPack(touches));
    EXPECT_GT(player->record().diamonds(), unpaid) << "the pack's diamonds";
    expectHudIsServer("the diamond pack");

    ASSERT_NO_FATAL_FAILURE(drawTheDice(touches));
    expectHudIsServer("the dice and their refresh");
    ASSERT_NO_FATAL_FAILURE(drawTwice<ResGambleLayer>(touches, BuildingMenuLayer::kResourceLottery,
                                                      "ResGambleLayer", "onDiam", "onDiam2"));
    expectHudIsServer("the resource lottery's two diamond draws");
    ASSERT_NO_FATAL_FAILURE(drawTwice<GambleLayer>(touches, BuildingMenuLayer::kFunction,
                                                   "GambleLayer", "onLanchTen", "onLanchTen2"));
    expectHudIsServer("the hero lottery's two ten-draws");

    // Every hero of the army, and soldiers of every kind the HUD dispatches for gold.
    CombatView* view = searchAndAttack();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->army().empty());
    ASSERT_NO_FATAL_FAILURE(deployTheArmy(view));
    EXPECT_EQ(view->heroesDeployed(),
              std::min(view->heroLimit(), static_cast<int32_t>(view->army().size())));
    const size_t kinds = view->hud()->dispatchButtons().size();
    ASSERT_GT(kinds, 1u);
    for (size_t kind = 0; kind < kinds; ++kind)
        ASSERT_NO_FATAL_FAILURE(dispatchSoldiers(view, 2, kind));
    ASSERT_NO_FATAL_FAILURE(fightToTheEnd(view));
    EXPECT_GT(
        view->loot().lootedTotal(0) + view->loot().lootedTotal(1) + view->loot().lootedTotal(2), 0u)
        << "the attack took nothing";
    ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->settled != 0; }));
    BattleResultLayer* result = view->resultLayer();
    touches.tap(1, centreOf(controlCalling(result, result, "onSave")));
    frames->step(kQuietFrames);
    ASSERT_NO_FATAL_FAILURE(homeFromTheResult(view));
    ASSERT_TRUE(frames->stepUntil(
        [] { return BattleRecordDownload::instance()->attackRecords().size() == 1; }));
    expectHudIsServer("the attack fought to its end");

    view = searchAndAttack();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(dispatchSoldiers(view, 1));
    ASSERT_NO_FATAL_FAILURE(surrender(view));
    ASSERT_NO_FATAL_FAILURE(homeFromTheResult(view));
    expectHudIsServer("the attack given up");

    ASSERT_NO_FATAL_FAILURE(openTheHuntForDiamonds(touches));
    expectHudIsServer("the hunt's paid opening");

    const ShownAccount played = shownAccount();
    ASSERT_NO_FATAL_FAILURE(logInAgain());
    expectSameAccount(played, shownAccount(), "a new login");
    expectHudIsServer("a new login");
    BattleSearchLayer* hub = openTheHuntPage(touches);
    ASSERT_NE(hub, nullptr);
    expectTheHuntPageIsServer(hub, "a new login");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The sample player with the means to buy every goods of the store: diamonds for the extra
// workshop and the shortages, and a lead hero (the mage, elite at ten stars) past the hero
// conditions of the chain's last goods.
LoopbackPlayerFile wealthyPlayer() {
    constexpr int16_t kMage = 10;
    LoopbackPlayerFile player = samplePlayer();
    player.diamonds = 20000;
    // The lobby's meat, with the chain's and the daily meat, pays one hero of the hero page.
    for (LoopbackPlayerFile::Building& b : player.buildings)
        if (b.id == static_cast<uint32_t>(kLobbyId)) b.held = 1000;
    LoopbackPlayerFile::Hero& mage = heroOf(player, kMage);
    mage.star = 10;
    mage.elite = 1;
    return player;
}

// The store walked page by page, every goods card bought the way its card sells it: a diamond
// pack, a promotion and the month card paid on the platform, a chain goods, the daily meat, a
// day or month card claimed, a building, an ornament and the beginners' workshop placed in the
// village, a hero taken in, a ground skin chosen on the HUD, a shield confirmed. A shortage
// box on the way is accepted, as a player pays it.
class EveryGoodsRoad : public OneAccountRoad {
protected:
    // The server takes the game's prices, as ./run's does.
    EveryGoodsRoad() : OneAccountRoad(wealthyPlayer()) { world.setPrices(loopbackGamePrices()); }
    void SetUp() override {
        OneAccountRoad::SetUp();
        GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &EveryGoodsRoad::onNotice);
    }
    void TearDown() override {
        GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this,
                                              &EveryGoodsRoad::onNotice);
        OneAccountRoad::TearDown();
    }
    void onNotice(const GameEvent& event) {
        notices.push_back(static_cast<const NoticeTextEvent&>(event).key);
    }

    size_t sent(const char* request) const {
        const std::vector<uint32_t> ids = world.requestIds();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), messageId(request)));
    }

    // The store's page opened as a player opens it: the categories from the HUD's store button,
    // the workshop and the shields from their own HUD buttons.
    StoreLayer* openPage(TouchInjector& touches, int page) {
        const char* button = page == kWorkshopPage ? "mOnClickedWorkShop"
                             : page == kShieldPage ? "mOnClickedDefense"
                                                   : "mOnClickedStore";
        touches.tap(1, centreOf(controlCalling(hud(), hud(), button)));
        StoreLayer* store = awaitPopup<StoreLayer>(*frames, "StoreLayer");
        if (!store) return nullptr;
        frames->step(kSettle);
        if (store->currentPage() != page) {
            touches.tap(2, centreOf(store->categoryButton(page)->getControl()));
            frames->step(kSettle);
        }
        return store->currentPage() == page ? store : nullptr;
    }

    // The cards of the page shown, with the recharge page's daily cells (by kind, as goods
    // -1 - kind).
    static std::map<int32_t, CoverButton*> cardsOf(StoreLayer* store) {
        std::map<int32_t, CoverButton*> cards;
        for (const auto& [goods, card] : store->cards())
            if (auto* button = dynamic_cast<CoverButton*>(card)) cards[goods] = button;
        for (int kind : {StoreRewardBtn::kDayCard, StoreRewardBtn::kMonthCard,
                         StoreRewardBtn::kMonthCardPurchase})
            if (StoreRewardBtn* cell = store->rewardCellOf(kind)) cards[-1 - kind] = cell;
        return cards;
    }

    // Why the card offers nothing to buy, or "" when it sells.
    static std::string notOffered(CoverButton* card) {
        if (auto* hero = dynamic_cast<HeroStoreButton*>(card)) {
            if (nodeBoxes::shown(hero->ownedMark())) return "owned";
            if (hero->isGray()) return "grey";
            // Meat is not sold: a hero priced above the meat held waits for a hunt or a raid.
            const Cost price = Cost::ofHero(hero->goodsId(), hero->heroType());
            return price.resource == ResourceMgr::kMeat &&
                           price.amount > ResourceMgr::instance()->meat()
                       ? "short of meat"
                       : "";
        }
        bool grey = false;
        if (auto* c = dynamic_cast<ConsGoodsButton*>(card)) grey = c->isGray();
        if (auto* c = dynamic_cast<PromotionGoodsButton*>(card)) grey = c->isGray();
        if (auto* c = dynamic_cast<GroundSkinGoodsBtn*>(card)) grey = c->isGray();
        if (auto* c = dynamic_cast<StoreRewardBtn*>(card)) grey = c->isGray();
        if (auto* c = dynamic_cast<RefusalBattle*>(card)) grey = c->isGray();
        return grey ? "grey" : "";
    }

    // A shortage box that opened is paid; true when one was.
    bool payShortage(TouchInjector& touches) {
        auto* box = findInTree<ExchangeMsgbox>(director->getRunningScene());
        if (!box) return false;
        frames->step(kSettle);
        touches.tap(5, centreOf(box->okButton()->getControl()));
        frames->step(kSettle);
        return true;
    }

    // What the village offered after the store closed (a building, a workshop, a hero or an
    // ornament to place) confirmed where the village put it, a lettered ornament's letter
    // chosen on its grid, until the request went out.
    void confirmInTheVillage(TouchInjector& touches, const char* request) {
        const size_t before = sent(request);
        auto* village = dynamic_cast<GameScene*>(director->getRunningScene())->getView();
        CCControlButton* confirm = village->sceneView()->confirmButton();
        if (!confirm || !nodeBoxes::shown(confirm)) {
            ADD_FAILURE() << "nothing to place; notices: " << testing::PrintToString(notices);
            return;
        }
        touches.tap(4, centreOf(confirm));
        frames->step(kSettle);
        if (auto* grid = findInTree<OrnamentGoodsSelect>(village)) {
            std::vector<OrnamentFontBtn*> letters;
            collectInTree(grid, letters);
            ASSERT_GT(letters.size(), static_cast<size_t>(kOrnamentLetter));
            touches.tap(5, centreOf(letters[kOrnamentLetter]->getControl()));
            frames->step(kSettle);
        }
        payShortage(touches);
        ASSERT_TRUE(frames->stepUntil([&] { return sent(request) > before; }))
            << request << " not sent; notices: " << testing::PrintToString(notices);
        // A wall placed offers the next wall beside it, which the player declines.
        CCControlButton* cancel = village->sceneView()->cancelButton();
        if (cancel && nodeBoxes::shown(cancel)) {
            touches.tap(5, centreOf(cancel));
            frames->step(kSettle);
        }
    }

    // A paid product: the platform's payment answered, the server's answer in.
    void payOnThePlatform() {
        ASSERT_TRUE(
            frames->stepUntil([] { return AccountPlatformSDK::shared().paymentPending(); }));
        AccountPlatformSDK::shared().answerPayments();
        frames->step(kSettle);
    }

    // One card bought as its class sells it, until the request it ends with has gone out.
    void buy(TouchInjector& touches, int32_t goods, CoverButton* card) {
        const ShopGoods* row =
            goods > 0 ? StoreData::instance()->find(static_cast<uint32_t>(goods)) : nullptr;
        std::map<std::string, size_t> before;
        const auto wentOut = [&](const char* request) {
            return frames->stepUntil([&] { return sent(request) > before[request]; });
        };
        for (const char* request :
             {"NET_SIC_shop_change", "NET_SIC_buy_land", "NET_SIC_buy_protect",
              "NET_SIC_get_day_card", "NET_SIC_get_month_card", "NET_SIC_buy_meat"})
            before[request] = sent(request);
        // The card goes with the store that a purchase closes: what it is is read first.
        const bool chain = dynamic_cast<ResourceStoreButton*>(card) != nullptr;
        const bool placed = dynamic_cast<ConsGoodsButton*>(card) != nullptr;
        const bool hero = dynamic_cast<HeroStoreButton*>(card) != nullptr;
        const bool land = dynamic_cast<GroundSkinGoodsBtn*>(card) != nullptr;
        const bool shield = dynamic_cast<RefusalBattle*>(card) != nullptr;
        auto* cell = dynamic_cast<StoreRewardBtn*>(card);
        const int cellKind = cell ? cell->kind() : -1;
        touches.tap(3, centreOf(card->getControl()));
        frames->step(kSettle);
        if (chain) {
            ASSERT_NE(row, nullptr);
            if (row->type == kDiamondPack) return payOnThePlatform();
            if (row->type_ex == kChainWorkshop)
                return confirmInTheVillage(touches, "NET_SIC_create_building");
            ASSERT_TRUE(wentOut("NET_SIC_shop_change"));
        } else if (placed) {
            confirmInTheVillage(touches, "NET_SIC_create_building");
        } else if (hero) {
            confirmInTheVillage(touches, "NET_SIC_buy_hero");
        } else if (land) {
            touches.tap(4, centreOf(controlCalling(hud(), hud(), "onClickedSure")));
            ASSERT_TRUE(wentOut("NET_SIC_buy_land"));
            // The land bought stays on the map; the server keeps it as the land in use.
            EXPECT_EQ(villageMap(), StoreData::instance()->skinName(goods));
            ASSERT_TRUE(frames->stepUntil([&] { return world.land() == goods; }));
        } else if (shield) {
            auto* box =
                dynamic_cast<RefusalBattleNotice*>(findPopup("RefusalBattleNotice", getUIRoot()));
            ASSERT_NE(box, nullptr) << "no confirmation of the shield";
            touches.tap(4, centreOf(box->buyButton()));
            ASSERT_TRUE(wentOut("NET_SIC_buy_protect"));
        } else if (cellKind == StoreRewardBtn::kMonthCardPurchase) {
            payOnThePlatform();
        } else if (cellKind >= 0) {
            ASSERT_TRUE(wentOut(cellKind == StoreRewardBtn::kDayCard ? "NET_SIC_get_day_card"
                                                                     : "NET_SIC_get_month_card"));
        } else if (goods == kDailyMeat) {
            ASSERT_TRUE(wentOut("NET_SIC_buy_meat"));
        } else {
            payOnThePlatform();  // a promotion pack
        }
    }

    // The pages' cards bought one by one, each page opened again after each purchase until it
    // offers nothing new: each card bought is refused nowhere (no notice, no data error) and
    // leaves the HUD, the heroes, the bag and the land the server's. bought and skipped (with
    // why the store offered nothing) gather the goods seen.
    void buyEveryCard(TouchInjector& touches, std::initializer_list<int> pages,
                      std::set<int32_t>& bought, std::map<int32_t, std::string>& skipped) {
        for (int page : pages) {
            for (;;) {
                StoreLayer* store = openPage(touches, page);
                ASSERT_NE(store, nullptr) << "page " << page;
                int32_t goods = 0;
                CoverButton* card = nullptr;
                for (const auto& [id, shown] : cardsOf(store)) {
                    if (bought.count(id) || skipped.count(id)) continue;
                    const std::string why = notOffered(shown);
                    if (!why.empty()) {
                        skipped[id] = why;
                        continue;
                    }
                    goods = id;
                    card = shown;
                    break;
                }
                if (!card) {
                    store->close();
                    frames->step(kSettle);
                    break;
                }
                const std::string step =
                    "goods " + std::to_string(goods) + " of page " + std::to_string(page);
                SCOPED_TRACE(step);
                bought.insert(goods);
                ASSERT_NO_FATAL_FAILURE(buy(touches, goods, card));
                frames->step(kSettle);
                payShortage(touches);
                // What the purchase left open (the store, a got-hero or got-item popup) is closed.
                std::vector<PopLayer*> open;
                for (CCObject* child : *getUIRoot()->getChildren())
                    if (auto* popup = dynamic_cast<PopLayer*>(child)) open.push_back(popup);
                for (PopLayer* popup : open) popup->close();
                // A building placed is built before the next goods, its workshop free again.
                tagDWORDTime::addSeconds(localNow, localNow, kLongestConstruction);
                if (auto* village = dynamic_cast<GameScene*>(director->getRunningScene()))
                    village->getView()->deselect();
                frames->step(kSettle);
                EXPECT_EQ(notices, std::vector<std::string>()) << "refused";
                notices.clear();
                ASSERT_EQ(PlayerState::instance()->dataErrorShown, 0) << "the server refused it";
                expectHudIsServer(step.c_str());
            }
        }
    }

    // The village entered, its lists in, the HUD the server's.
    void enterWithTheLists() {
        playToTheVillage(false);
        ASSERT_TRUE(frames->stepUntil([] {
            return AchievementManager::instance()->find(kBuilderAchievement) != nullptr &&
                   !ItemManager::instance()->bag().empty();
        })) << "the lists after the initial data";
        frames->step(kSettle);
        expectHudIsServer("the login");
    }

    // A new login shows the account the screens showed before it, the server's; the log holds no
    // fault.
    void expectANewLoginShowsTheSame() {
        const ShownAccount played = shownAccount();
        ASSERT_NO_FATAL_FAILURE(logInAgain());
        expectSameAccount(played, shownAccount(), "a new login");
        expectHudIsServer("a new login");
        EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
    }

    static constexpr int kWorkshopPage = 6, kShieldPage = 8;
    static constexpr int16_t kDiamondPack = 4;
    static constexpr int32_t kChainWorkshop = 11, kDailyMeat = 12016, kLargePack = 11003;
    // The money the chain's goods ask to have been recharged, up to its last but four, which
    // the lead hero opens.
    static constexpr int32_t kChainMoney = 500;
    // The longest construction of a building the store sells, in seconds.
    static constexpr int kLongestConstruction = 600;
    // The letter a new lettered ornament is given: F.
    static constexpr int16_t kOrnamentLetter = 5;
    std::vector<std::string> notices;
};

// Each page of the store but the decorations (bought in a launch of their own), the workshop's
// and the shields' included, offers its cards; each is bought as a
// player buys it and none is refused (no notice, no data error): the beginners' chain is bought
// goods by goods from its workshop to its end. After each the HUD, the heroes, the bag and the
// chain's place are the server's, and a new login shows them again. Heroes held are not for
// sale, the lobby's meat pays one hero of the two the page sells for meat, a building at its
// limit and a shield in its cooldown are grey.
TEST_F(EveryGoodsRoad, EveryGoodsCardOfEveryPageIsBoughtAndTheServerKeepsTheAccount) {
    openTheOrderDesk();
    ASSERT_NO_FATAL_FAILURE(enterWithTheLists());
    TouchInjector touches(glView);
    // Both workshops free for the buildings bought.
    ASSERT_NO_FATAL_FAILURE(finishTheLobbyNow(touches));

    // The recharges that open the chain's money conditions.
    while (PlayerState::instance()->rechargedMoney() < kChainMoney) {
        StoreLayer* store = openPage(touches, 0);
        ASSERT_NE(store, nullptr);
        auto* pack = dynamic_cast<CoverButton*>(store->cardOf(kLargePack));
        ASSERT_NE(pack, nullptr);
        const int32_t money = PlayerState::instance()->rechargedMoney();
        touches.tap(3, centreOf(pack->getControl()));
        ASSERT_NO_FATAL_FAILURE(payOnThePlatform());
        ASSERT_TRUE(
            frames->stepUntil([&] { return PlayerState::instance()->rechargedMoney() > money; }));
        store->close();
        frames->step(kSettle);
    }
    expectHudIsServer("the recharges");

    std::map<int32_t, std::string> skipped;  // goods -> why the store offered nothing
    std::set<int32_t> bought;
    ASSERT_NO_FATAL_FAILURE(
        buyEveryCard(touches, {0, 1, 2, 3, 4, kWorkshopPage, kShieldPage}, bought, skipped));
    EXPECT_EQ(PlayerState::instance()->record().i32At(PlayerRecord::kShopId), 10022)
        << "the chain bought to its end";
    std::string notBought;
    for (const auto& [id, why] : skipped) notBought += std::to_string(id) + " " + why + "; ";
    // The lab is at its lobby's limit, and the week's shield waits for the day's to end.
    EXPECT_EQ(notBought, "20013 grey; 40002 short of meat; 40011 owned; 40012 owned; 50002 grey; ")
        << "bought: " << bought.size();
    ASSERT_NO_FATAL_FAILURE(expectANewLoginShowsTheSame());
}

// The decorations page walked as the others: the flag, placed where the village puts it, takes
// the letter chosen on its grid; the dry land, chosen on the HUD, is the village's map and its
// diamonds are the server's; the plain land it then offers brings the plain map back. None is
// refused, and after each the HUD and the land in use are the server's. The flag shows its
// letter on both sides, and a new login shows it and the land in use again.
TEST_F(EveryGoodsRoad, TheDecorationsAreBoughtTheFlagWithItsLetterAndTheLandsOnTheMap) {
    constexpr int kDecorationsPage = 5;
    constexpr int16_t kLettered = 100;
    constexpr uint32_t kSampleFlag = 31;
    ASSERT_NO_FATAL_FAILURE(enterWithTheLists());
    TouchInjector touches(glView);
    std::map<int32_t, std::string> skipped;
    std::set<int32_t> bought;
    ASSERT_NO_FATAL_FAILURE(buyEveryCard(touches, {kDecorationsPage}, bought, skipped));
    EXPECT_EQ(bought, (std::set<int32_t>{30001, 80001, 80002}));
    EXPECT_EQ(skipped, (std::map<int32_t, std::string>()));
    EXPECT_EQ(villageMap(), StoreData::instance()->skinName(80002));

    // The new flag, as the village shows it and the server keeps it.
    const auto flagShown = [this] {
        for (const auto& [id, b] : world.buildings()) {
            if (b.kind != kLettered || id == kSampleFlag) continue;
            const s_building_info* record = PlayerState::instance()->findBuilding(id);
            cc_engine::cc_unit* unit = dynamic_cast<GameScene*>(director->getRunningScene())
                                           ->getView()
                                           ->unitOfBuilding(static_cast<int32_t>(id));
            EXPECT_EQ(b.variant, kOrnamentLetter) << "the server's flag";
            EXPECT_TRUE(record && record->variant == kOrnamentLetter) << "the game's flag";
            EXPECT_TRUE(unit && unit->info().id == CombatUnitData::instance()->buildingUnitId(
                                                       kLettered, 0, kOrnamentLetter))
                << "the village shows the F";
            return;
        }
        ADD_FAILURE() << "no flag bought";
    };
    flagShown();
    ASSERT_NO_FATAL_FAILURE(expectANewLoginShowsTheSame());
    flagShown();
}

}  // namespace one_account
