// The HUD's badges, glows, hints, free-building counter and land preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/data/canBuyGoods.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/VillageEvents.h"
#include "game/foundation/hashName.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/village/ZeroLayer.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/village/HudTest.h"
#include "tests/support/Traps.h"

namespace {

bool hinted(CCNode* target) {
    return target->getChildByTag(ZeroLayer::kHintTag) != nullptr;
}
bool glows(CCNode* target) {
    return target->getChildByTag(ZeroLayer::kGlowTag) != nullptr;
}

using ZeroLayerBadges = HudTest;

// The server's defence list with one summary per battle time, as it arrives.
void answerDefenceList(const std::vector<tagDWORDTime>& times) {
    NetWriter answer("NET_SIS_combat_process",
                     static_cast<uint32_t>(12 + BattleRecordSummary::kBytes * times.size()));
    answer.i32At(8, static_cast<int32_t>(times.size()));
    for (size_t i = 0; i < times.size(); ++i) {
        BattleRecordSummary summary;
        summary.time = times[i];
        summary.write(answer, 12 + i * BattleRecordSummary::kBytes);
    }
    NetDispatcher::instance()->dispatch(answer.bytes().data(), answer.size(), 0);
}

// At lobby level 2 the battle hint asks for a raid while both gold and wood are below half;
// otherwise the store hint follows the buildable badge. A storage of no capacity is full.
TEST_F(ZeroLayerBadges, BattleAndStoreHintsAtLobbyTwo) {
    setVillage(2, 0.4f, 0.6f);
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    CCNode* battle = hud->battleButton()->getControl();
    hud->buildableBadge()->setVisible(true);
    frames->step();
    EXPECT_FALSE(hinted(battle));
    EXPECT_TRUE(hinted(hud->storeButton()));
    hud->buildableBadge()->setVisible(false);
    frames->step();
    EXPECT_FALSE(hinted(hud->storeButton()));

    state->buildings()[3].wood = 0;
    resourceMgr->recomputeWood();
    hud->buildableBadge()->setVisible(true);
    frames->step();
    EXPECT_TRUE(hinted(battle));
    EXPECT_FALSE(hinted(hud->storeButton()));
    EXPECT_EQ(guide_scripts::asidesShown(*guide),
              (std::vector<std::string>{"store-hint", "battle-hint"}));

    // No wood storage: no capacity, counted as full.
    state->buildings().erase(3);
    resourceMgr->recomputeWood();
    frames->step();
    EXPECT_FALSE(hinted(battle));

    state->buildings()[1].level = 3;
    frames->step();
    EXPECT_FALSE(hinted(battle));
    EXPECT_FALSE(hinted(hud->storeButton()));
}

// The counter posts the free slots of resource and other buildings, and nothing while the
// store notice covers the badge. Without a lobby every limit is 0.
TEST_F(ZeroLayerBadges, TheFreeBuildingCounterPostsItsSums) {
    state->record().setI32At(PlayerRecord::kRechargeTotalB, 1);
    setVillage(3, 0.5f, 0.5f);
    addBuilding(20, 2, 1);   // a gold mine
    addBuilding(21, 10, 1);  // a barracks
    Posted<BuildableStateEvent> posted;
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->storeNotice()->isVisible());
    int32_t resource = 0, other = 0;
    for (int32_t kind : {2, 3, 5, 6})
        resource += buildingData->numberLimit(3, kind) - state->countOfKind(int16_t(kind));
    for (int32_t kind : {8, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20, 22, 23})
        other += buildingData->numberLimit(3, kind) - state->countOfKind(int16_t(kind));
    ASSERT_FALSE(posted.list.empty());
    EXPECT_EQ(posted.list.back().valueA, resource);
    EXPECT_EQ(posted.list.back().valueB, other);
    EXPECT_EQ(posted.list.back().valueC, 0);
    EXPECT_EQ(hud->resourceSlots, 0);
    EXPECT_EQ(hud->otherSlots, 0);
    EXPECT_EQ(hud->buildableBadge()->isVisible(), resource + other >= 1);

    // The armory rule: with no barracks and no armory one slot fewer.
    state->buildings().erase(21);
    EXPECT_TRUE(hud->armorySlotBlocked());
    GameEventBus::instance()->post(BuilderCountChangedEvent());
    EXPECT_EQ(posted.list.back().valueB, other + 1 - 1);

    // The store notice shows the badge without a number and posts nothing.
    const size_t before = posted.list.size();
    state->record().setI32At(PlayerRecord::kRechargeTotalB, 0);
    GameEventBus::instance()->post(StoreRefreshEvent());
    EXPECT_TRUE(hud->storeNotice()->isVisible());
    EXPECT_TRUE(hud->buildableBadge()->isVisible());
    EXPECT_FALSE(hud->buildableLabel()->isVisible());
    EXPECT_EQ(posted.list.size(), before);

    // The first purchase's recharge takes the notice away at once.
    state->record().setI32At(PlayerRecord::kRechargeTotalB, 6);
    GameEventBus::instance()->post(RechargeEvent(0));
    EXPECT_FALSE(hud->storeNotice()->isVisible());

    // Without a lobby nothing may be built: the owned buildings count against limits of 0.
    state->record().setI32At(PlayerRecord::kRechargeTotalB, 1);
    state->buildings().erase(1);
    GameEventBus::instance()->post(StoreRefreshEvent());
    EXPECT_FALSE(hud->storeNotice()->isVisible());
    EXPECT_FALSE(hud->armorySlotBlocked());
    EXPECT_EQ(posted.list.back().valueA, -3);  // the gold mine and the two storages
    EXPECT_EQ(posted.list.back().valueB, 0);
    EXPECT_FALSE(hud->buildableBadge()->isVisible());
}

// The add-builder glow: only none free of three at lobby level 3, not once dismissed; a free
// builder forgets the dismissal. A recharge glow, once dismissed, does not come back.
TEST_F(ZeroLayerBadges, TheAddBuilderGlowByBuildersAndRecharges) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int32_t free, total, lobby;
        bool dismissed, glow, dismissedAfter;
    };
    const Case cases[] = {
        {0, 3, 3, false, true, false},  {0, 4, 3, false, false, false},
        {0, 3, 4, false, false, false}, {0, 3, 3, true, false, true},
        {1, 3, 3, true, false, false},  {0, 2, 3, true, false, true},
    };
    for (const auto& c : cases) {
        state->buildings().clear();
        addBuilding(1, PlayerState::kLobby, static_cast<int16_t>(c.lobby));
        for (int32_t i = 0; i < c.total; ++i) {
            s_building_info& w = addBuilding(10 + i, PlayerState::kWorkshop, 1);
            if (i >= c.free) w.jobKind = 1;
        }
        hud->setAddWorkerGlow(false);
        hud->workerGlowBusy = 0;
        queue->setHudFlag(ZeroLayer::kBuilderHintDismissed, c.dismissed);
        GameEventBus::instance()->post(GroundItemsChangedEvent());
        EXPECT_EQ(glows(hud->addBuilderButton()), c.glow) << c.free << " of " << c.total;
        EXPECT_EQ(hud->workerGlowBusy, c.glow ? 1 : 0);
        EXPECT_EQ(queue->hudFlag(ZeroLayer::kBuilderHintDismissed), c.dismissedAfter);
    }

    hud->setAddWorkerGlow(false);
    hud->workerGlowBusy = 0;
    GameEventBus::instance()->post(RechargeEvent(1));
    EXPECT_TRUE(glows(hud->addBuilderButton()));
    EXPECT_EQ(hud->workerGlowRecharge, 1);
    hud->mOnClickedWorkShop(nullptr, CCControlEventTouchUpInside);
    EXPECT_FALSE(glows(hud->addBuilderButton()));
    EXPECT_EQ(hud->addBuilderButton()->getOpacity(), 255);
    EXPECT_TRUE(queue->hudFlag(ZeroLayer::kRechargeHintDismissed));
    GameEventBus::instance()->post(RechargeEvent(1));
    EXPECT_FALSE(glows(hud->addBuilderButton()));
    GameEventBus::instance()->post(RechargeEvent(0));
    EXPECT_FALSE(glows(hud->addBuilderButton()));
}

// The defence badge counts the attacks between the last logout and this login, both ends
// included; the records button takes it away until the next login.
TEST_F(ZeroLayerBadges, TheDefenceBadgeCountsTheAttacksWhileAway) {
    const tagDWORDTime logout{2013, 5, 10, 8, 0, 0};
    const tagDWORDTime login{2013, 5, 10, 12, 0, 0};
    state->dataTime = login;
    state->lastLogout = logout;
    state->defenceBadge = 1;
    answerDefenceList({{2013, 5, 10, 7, 59, 59},
                       logout,
                       {2013, 5, 10, 10, 0, 0},
                       login,
                       {2013, 5, 10, 12, 0, 1}});
    ASSERT_EQ(records->defenceRecords().size(), 5u);
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->defenceBadge()->isVisible());
    EXPECT_EQ(std::string(hud->defenceLabel()->getString()), "3");

    hud->defenceBadge()->setVisible(false);
    GameEventBus::instance()->post(BattleRecordsChangedEvent(1));
    EXPECT_FALSE(hud->defenceBadge()->isVisible());
    GameEventBus::instance()->post(BattleRecordsChangedEvent(0));
    EXPECT_TRUE(hud->defenceBadge()->isVisible());

    hud->mOnClickedMail(nullptr, CCControlEventTouchUpInside);
    EXPECT_FALSE(hud->defenceBadge()->isVisible());
    EXPECT_EQ(state->defenceBadge, 0);
    ASSERT_NE(sharedBattleRecords, nullptr);
    EXPECT_EQ(sharedBattleRecords->getParent(), root());
    EXPECT_TRUE(sharedBattleRecords->defenceShown());
    GameEventBus::instance()->post(BattleRecordsChangedEvent(0));
    EXPECT_FALSE(hud->defenceBadge()->isVisible());

    // No logout time: no badge.
    state->defenceBadge = 1;
    state->lastLogout = tagDWORDTime();
    hud->defenceBadge()->setVisible(true);
    hud->refreshDefenceBadge();
    EXPECT_FALSE(hud->defenceBadge()->isVisible());
}

// The notice of a finished achievement shows the stars of its level, at most three, with the
// red ribbon at three; an achievement the tables lack shows nothing.
TEST_F(ZeroLayerBadges, AchievementNoticeStarsAndBadges) {
    std::vector<int32_t> ids;
    achievementData->collectIds(ids);
    ASSERT_FALSE(ids.empty());
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int32_t level, stars;
        bool red;
    };
    const Case cases[] = {{0, 1, false}, {1, 2, false}, {2, 3, true}, {3, 3, true}, {5, 3, true}};
    for (const auto& c : cases) {
        AchievementRecord record;
        record.id = ids[0];
        record.step = c.level;
        achievements->setRecord(record);
        GameEventBus::instance()->post(AchievementDoneEvent(ids[0]));
        EXPECT_EQ(hud->star1()->isVisible(), c.stars >= 1) << c.level;
        EXPECT_EQ(hud->star2()->isVisible(), c.stars >= 2) << c.level;
        EXPECT_EQ(hud->star3()->isVisible(), c.stars >= 3) << c.level;
        EXPECT_EQ(hud->redRibbon()->isVisible(), c.red) << c.level;
        EXPECT_EQ(hud->greyRibbon()->isVisible(), !c.red) << c.level;
        EXPECT_EQ(std::string(hud->achievementTitleLabel()->getString()),
                  achievementData->find(ids[0])->title);
    }
    const CCPoint home = hud->achievementNotice()->getPosition();
    for (int i = 0; i < 400; ++i) frames->step();  // the 3.4 s slide in and out
    EXPECT_FALSE(hud->achievementNotice()->isVisible());
    EXPECT_EQ(hud->achievementNotice()->getPosition().x, home.x);

    hud->achievementTitleLabel()->setString("before");
    GameEventBus::instance()->post(AchievementDoneEvent(12345));
    EXPECT_EQ(std::string(hud->achievementTitleLabel()->getString()), "before");

    GameEventBus::instance()->post(AchievementCountEvent(4));
    EXPECT_TRUE(hud->achievementNoticeBack()->isVisible());
    EXPECT_EQ(std::string(hud->achievementCountLabel()->getString()), "4");
    GameEventBus::instance()->post(AchievementStateEvent(1, 7));
    EXPECT_TRUE(hud->achievementNoticeFront()->isVisible());
    EXPECT_FALSE(hud->achievementNoticeBack()->isVisible());
    GameEventBus::instance()->post(AchievementCountEvent(0));
    EXPECT_FALSE(hud->achievementNoticeBack()->isVisible());
}

// The goals' "NEW" read once (the HUD's achievements button) is not new again when a new login,
// the language's reload say, tells the same opening to a new HUD; an achievement that opens
// for the first time afterwards is new, and so is every one to another player.
TEST_F(ZeroLayerBadges, AnAchievementReadOnceIsNotNewAgainAfterANewLogin) {
    std::vector<int32_t> ids;
    achievementData->collectIds(ids);
    ASSERT_GE(ids.size(), 2u);
    const auto open = [this](int32_t id) {
        AchievementRecord record;
        record.id = id;
        record.unlocked = 1;
        achievements->setRecord(record);
        GameEventBus::instance()->post(AchievementStateEvent(1, id));
    };
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    open(ids[0]);
    EXPECT_TRUE(hud->achievementNoticeFront()->isVisible());
    hud->OnClickedAchievement(nullptr, CCControlEventTouchUpInside);
    EXPECT_FALSE(hud->achievementNoticeFront()->isVisible());

    hud->removeFromParentAndCleanup(true);
    achievements->reset();
    hud = openHud();
    ASSERT_NE(hud, nullptr);
    open(ids[0]);
    EXPECT_FALSE(hud->achievementNoticeFront()->isVisible()) << "read before the new login";
    open(ids[1]);
    EXPECT_TRUE(hud->achievementNoticeFront()->isVisible()) << "opened for the first time";

    // Another account on this device has read nothing.
    hud->removeFromParentAndCleanup(true);
    achievements->reset();
    PlayerRecord& player = state->record();
    player.setU32At(PlayerRecord::kPlayerId, player.playerId() + 1);
    hud = openHud();
    ASSERT_NE(hud, nullptr);
    open(ids[0]);
    EXPECT_TRUE(hud->achievementNoticeFront()->isVisible()) << "read by another player";
}

// The goals' "NEW" after a new login (the language's reload, say) shows as it showed before it,
// the goals never read: up while the HUD that saw the opening stood, down once a full refresh
// of the HUD (a new village after a battle) had put it down; the new login's whole list, which
// opens every achievement again, opens none of them anew.
TEST_F(ZeroLayerBadges, TheNewMarkAfterANewLoginShowsAsItShowedBeforeIt) {
    std::vector<int32_t> ids;
    achievementData->collectIds(ids);
    ASSERT_FALSE(ids.empty());
    const auto open = [this](int32_t id) {
        AchievementRecord record;
        record.id = id;
        record.unlocked = 1;
        achievements->setRecord(record);
        GameEventBus::instance()->post(AchievementStateEvent(1, id));
    };
    struct Case {
        const char* what;
        bool newVillageBefore;  // a full refresh of the HUD between the opening and the login
        bool shown;
    };
    const Case cases[] = {
        {"up when the login came", false, true},
        {"put down by a new village before the login", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        achievements->forgetSeen();
        achievements->reset();
        ZeroLayer* hud = openHud();
        ASSERT_NE(hud, nullptr);
        open(ids[0]);
        ASSERT_TRUE(hud->achievementNoticeFront()->isVisible());
        if (c.newVillageBefore) {
            hud->removeFromParentAndCleanup(true);
            hud = openHud();
            ASSERT_NE(hud, nullptr);
        }
        const bool before = hud->achievementNoticeFront()->isVisible();
        EXPECT_EQ(before, c.shown);

        hud->removeFromParentAndCleanup(true);
        achievements->reset();
        hud = openHud();
        ASSERT_NE(hud, nullptr);
        open(ids[0]);
        EXPECT_EQ(hud->achievementNoticeFront()->isVisible(), before);
        hud->removeFromParentAndCleanup(true);
    }
}

// "onClickedSure" buys the previewed land with a 12-byte request and keeps it; unsent, the
// land in use stays and the preview ends as cancelled. "onClickedCancel" brings back the land
// in use before the preview.
TEST_F(ZeroLayerBadges, TheLandPreviewIsBoughtOrCancelled) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    Posted<LandBoughtEvent> bought;
    Posted<LandPreviewCancelEvent> cancelled;
    state->setLandGoodsId(7);

    GameEventBus::instance()->post(PickBuildingModeEvent(7, 9));
    EXPECT_TRUE(hud->groundSkinNotice()->isVisible());
    EXPECT_EQ(state->landPreview, 1);
    hud->onClickedCancel(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(cancelled.list.size(), 1u);
    EXPECT_EQ(cancelled.list[0].goodsId, 7);
    EXPECT_FALSE(hud->groundSkinNotice()->isVisible());
    EXPECT_EQ(state->landPreview, 0);

    const size_t before = server.requests().size();
    GameEventBus::instance()->post(PickBuildingModeEvent(7, 9));
    hud->onClickedSure(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(bought.list.size(), 1u);
    EXPECT_EQ(state->landGoodsId(), 9);
    EXPECT_EQ(state->landBoughtAt(), localNow);
    EXPECT_EQ(state->landPreview, 0);
    frames->step();
    const std::vector<Bytes> sent = requestsFrom(before, 1);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 12u);
    NetReader r(sent[0].data(), sent[0].size());
    uint32_t id = 0, size = 0, goods = 0;
    r.u32At(0, id);
    r.u32At(4, size);
    r.u32At(8, goods);
    EXPECT_EQ(id, hashName("NET_SIC_buy_land"));
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(goods, 9u);

    SimpleNetSession::instance()->close();
    frames->step();
    GameEventBus::instance()->post(PickBuildingModeEvent(9, 11));
    hud->onClickedSure(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(state->landGoodsId(), 9);
    EXPECT_EQ(bought.list.size(), 1u);
    ASSERT_EQ(cancelled.list.size(), 2u);
    EXPECT_EQ(cancelled.list[1].goodsId, 9);

    GameEventBus::instance()->post(PickBuildingModeEvent(9, 11));
    GameEventBus::instance()->post(PickBuildingModeEndEvent());
    EXPECT_FALSE(hud->groundSkinNotice()->isVisible());
    EXPECT_EQ(state->landPreview, 0);
}

// The promotion shows from lobby 3 to 5 without hero 12 and the binding reminder, with the
// picture of the promoted goods; goods it does not know hide it.
TEST_F(ZeroLayerBadges, ThePromotionButtonByLobbyAndGoods) {
    addBuilding(1, PlayerState::kLobby, 2);
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int16_t lobby;
        int32_t goods;
        bool shown;
    };
    const Case cases[] = {{2, -1, false},    {3, -1, true},    {5, 10006, true},
                          {6, 10007, false}, {4, 10008, true}, {4, 555, false}};
    for (const auto& c : cases) {
        state->buildings()[1].level = c.lobby;
        state->promotedGoods = c.goods;
        frames->step();
        EXPECT_EQ(hud->rechargeButton()->isVisible(), c.shown) << c.lobby << " " << c.goods;
    }
}

// The own button starts the store guide of the chain goods the player reached last; goods
// beyond the guided ones start none.
TEST_F(ZeroLayerBadges, TheOwnButtonStartsTheStoreGuideOfTheChain) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    using namespace guide_scripts;
    load(*guide, waiting("main") + passing("shop_hero_vs") + passing("shop_kgf") +
                     passing("shop_rou") + passing("shop_hero_najiu"));
    const std::pair<int32_t, const char*> cases[] = {{-1, "shop_hero_vs"},
                                                     {10006, "shop_kgf"},
                                                     {10007, "shop_rou"},
                                                     {10008, "shop_hero_najiu"},
                                                     {10009, nullptr}};
    for (const auto& [shopId, script] : cases) {
        state->record().setI32At(PlayerRecord::kShopId, shopId);
        const std::vector<std::string> before = chainNames(*guide);
        hud->onClickedOwn(nullptr, CCControlEventTouchUpInside);
        const std::vector<std::string> after = chainNames(*guide);
        if (script) {
            ASSERT_EQ(after.size(), before.size() + 1) << shopId;
            EXPECT_EQ(after.back(), script);
        } else {
            EXPECT_EQ(after, before) << shopId;
        }
    }
}

// The hero console is read once: a second press finds the open one, and the hero guide starts
// with the press that follows the tutorial's hint.
TEST_F(ZeroLayerBadges, TheHeroButtonReusesAnOpenConsole) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    hud->onClickedhero(nullptr, CCControlEventTouchUpInside);
    auto* console = dynamic_cast<HeroConsoleLayer*>(findPopup("HeroConsoleLayer", root()));
    ASSERT_NE(console, nullptr);
    EXPECT_NE(console->clockAnimation(), nullptr);
    const unsigned children = root()->getChildrenCount();
    hud->heroLeadPending = 1;
    hud->onClickedhero(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(findPopup("HeroConsoleLayer", root()), console);
    EXPECT_EQ(root()->getChildrenCount(), children);
    EXPECT_EQ(hud->heroLeadPending, 0);
    // The hint waits on a chain of its own while the console shows.
    EXPECT_EQ(guide_scripts::chainNames(*guide), (std::vector<std::string>{"main", "hero_lead"}));
}

// A layout without one of the HUD's members is a fault of the shipped data.
TEST_F(ZeroLayerBadges, ALayoutWithoutAMemberTraps) {
    writeLayout("layout/interface/zjm.ccbi", "node ZeroLayer { size contentSize 100 100 1 }");
    EXPECT_TRAPS(openHud());
}

// A glow or hint layout that is missing or cannot be read is logged once, however often it is
// switched on, and only that glow is left out: the HUD opens and every other one lights.
TEST_F(ZeroLayerBadges, AnUnreadableGlowLayoutLeavesOutThatGlowAlone) {
    struct Glow {
        const char* layout;
        CCNode* (*target)(ZeroLayer*);
        int tag;
        void (*switchOn)(ZeroLayer*);
    };
    const Glow glows[] = {
        {"layout/interface/eff_icon_04.ccbi",
         [](ZeroLayer* h) -> CCNode* { return h->fireGlowTarget(); }, ZeroLayer::kFireGlowTag,
         [](ZeroLayer* h) { h->setFireGlow(true); }},
        {"layout/interface/lee_bksg_02.ccbi",
         [](ZeroLayer* h) -> CCNode* { return h->prizeButton(); }, ZeroLayer::kGlowTag,
         [](ZeroLayer* h) { h->setPrizeGlow(true); }},
        {"layout/interface/eff_icon_01.ccbi",
         [](ZeroLayer* h) -> CCNode* { return h->addBuilderButton(); }, ZeroLayer::kGlowTag,
         [](ZeroLayer* h) { h->setAddWorkerGlow(true); }},
        {"layout/interface/lee_bksg_01.ccbi",
         [](ZeroLayer* h) -> CCNode* { return h->battleButton()->getControl(); },
         ZeroLayer::kHintTag, [](ZeroLayer* h) { h->setGuideHint(ZeroLayer::Hint::Battle, true); }},
        {"layout/interface/lee_bksg.ccbi", [](ZeroLayer* h) -> CCNode* { return h->storeButton(); },
         ZeroLayer::kHintTag, [](ZeroLayer* h) { h->setGuideHint(ZeroLayer::Hint::Store, true); }},
    };
    // The account-binding reminder's glow, read once as the HUD loads, and each glow above.
    std::vector<std::string> unreadable = {"layout/interface/eff_icon_03.ccbi"};
    for (const Glow& glow : glows) unreadable.push_back(glow.layout);
    for (size_t row = 0; row < unreadable.size(); ++row) {
        const std::string& layout = unreadable[row];
        const std::string path = resources.path(layout);
        std::ifstream file(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        file.close();
        if (row % 2 == 0)
            std::remove(path.c_str());
        else
            resources.write(layout, "broken");

        testing::internal::CaptureStdout();
        ZeroLayer* hud = openHud();
        frames->step();  // the HUD's own frame, which turns the hints off here
        for (int round = 0; round < 2; ++round)
            for (const Glow& glow : glows) glow.switchOn(hud);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(hud, nullptr) << layout;
        for (const Glow& glow : glows)
            EXPECT_EQ(glow.target(hud)->getChildByTag(glow.tag) != nullptr, layout != glow.layout)
                << layout << ": " << glow.layout;
        const std::string line = "ZeroLayer: the layout " + layout + " cannot be read";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << layout;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << layout << ": logged twice";

        hud->removeFromParentAndCleanup(true);
        frames->step();
        resources.write(layout, bytes);
    }
}

// canBuyGoods over a store of the test's own: land goods by lobby and player level, the land
// in use from the end of its duration on; building goods by their kind's limits.
TEST_F(ZeroLayerBadges, WhichGoodsCanBeBought) {
    resources.write("config/table/ShopData.xml", R"(<ShopData>
  <row id="501" type="9" type_ex="0" param1="4" param2="3" param3="2" cost_type="3" cost="1"/>
  <row id="502" type="9" type_ex="0" param1="4" param2="3" param3="2" cost_type="3" cost="1"/>
  <row id="601" type="1" type_ex="2" cost_type="0" cost="1"/>
  <row id="602" type="1" type_ex="9" cost_type="0" cost="1"/>
  <row id="603" type="1" type_ex="999" cost_type="0" cost="1"/>
</ShopData>)");
    resources.write("config/ShopDataClient.xml", R"(<ShopDataClient>
  <row id="501" shop_class="8" name="a" btn_type="5"/>
  <row id="502" shop_class="8" name="b" btn_type="5"/>
  <row id="601" shop_class="1" name="c" btn_type="1"/>
  <row id="602" shop_class="1" name="d" btn_type="1"/>
  <row id="603" shop_class="1" name="e" btn_type="1"/>
</ShopDataClient>)");
    storeData->clear();
    storeData->load();
    addBuilding(1, PlayerState::kLobby, 2);
    state->record().setI16At(PlayerRecord::kLevel, 4);
    state->setLandGoodsId(501);
    state->setLandBoughtAt(localNow);
    EXPECT_FALSE(canBuyGoods(502));  // below the land's lobby level
    state->buildings()[1].level = 3;
    EXPECT_TRUE(canBuyGoods(502));
    state->record().setI16At(PlayerRecord::kLevel, 3);
    EXPECT_FALSE(canBuyGoods(502));
    state->record().setI16At(PlayerRecord::kLevel, 4);

    // The land in use: from the end of its two days on.
    struct Case {
        uint32_t after;
        bool buyable;
    };
    const Case cases[] = {
        {0, false}, {2 * 86400 - 1, false}, {2 * 86400, true}, {2 * 86400 + 3600, true}};
    const tagDWORDTime bought = localNow;
    for (const auto& c : cases) {
        tagDWORDTime::addSeconds(localNow, bought, c.after);
        EXPECT_EQ(canBuyGoods(501), c.buyable) << c.after;
    }
    state->record().setI16At(PlayerRecord::kLevel, 3);
    EXPECT_FALSE(canBuyGoods(501));

    // Buildings by the lobby's limits; an armory only beside a barracks.
    const int32_t mines = buildingData->numberLimit(3, 2);
    for (int32_t i = 0; i < mines; ++i) {
        EXPECT_TRUE(canBuyGoods(601)) << i;
        addBuilding(30 + i, 2, 1);
    }
    EXPECT_FALSE(canBuyGoods(601));
    EXPECT_FALSE(canBuyGoods(602));
    addBuilding(50, PlayerState::kBarracks, 1);
    EXPECT_EQ(canBuyGoods(602), buildingData->numberLimit(3, 9) > 0);

    // Goods or kinds the tables lack cannot be bought.
    EXPECT_FALSE(canBuyGoods(603));
    EXPECT_FALSE(canBuyGoods(4040));
}

}  // namespace
