#include "game/village/ZeroLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCAction.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/ContestMatchPrize.h"
#include "game/buildings/LobbyUpgradeSuccessLayer.h"
#include "game/data/OwnInfoReceivedEvent.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/social/AchievementLayer.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeEvents.h"
#include "game/ui/openPopup.h"
#include "tests/game/village/HudTest.h"
#include "tests/support/Traps.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackSocial.h"

namespace {

std::string zeroLayerText(CCLabelBMFont* label) {
    return label->getString();
}
std::string zeroLayerText(CCLabelTTF* label) {
    return label->getString();
}

bool zeroLayerGlows(CCNode* target, int tag = ZeroLayer::kGlowTag) {
    return target->getChildByTag(tag) != nullptr;
}

// A request's message id, size and the u32 at byte 8.
struct Request {
    uint32_t id = 0, size = 0, value = 0;
};
Request read(const Bytes& bytes) {
    Request r;
    NetReader reader(bytes.data(), bytes.size());
    reader.u32At(0, r.id);
    reader.u32At(4, r.size);
    reader.u32At(8, r.value);
    return r;
}

// The actions a node runs, tagged as a bounce or untagged, taken off it and counted.
int takeActions(CCNode* node) {
    int count = 0;
    for (int tag : {ZeroLayer::kBounceTag, kCCActionTagInvalid}) {
        for (; node->getActionByTag(tag); ++count) node->stopActionByTag(tag);
    }
    return count;
}

using ZeroLayerHud = HudTest;

// The load shows the player's figures, builds the shared battle hub and record list once for
// every HUD, and asks for both record lists.
TEST_F(ZeroLayerHud, LoadShowsThePlayerAndBuildsTheSharedLayersOnce) {
    PlayerRecord& record = state->record();
    record.setI16At(PlayerRecord::kLevel, 3);
    record.setI32At(PlayerRecord::kExperience, 30);
    record.setI32At(PlayerRecord::kScore, 1234);
    record.setI32At(PlayerRecord::kDiamonds, 50);
    record.setName("Ann");
    setVillage(3, 1.0f, 0.0f);
    for (uint32_t id : {10u, 11u, 12u}) addBuilding(id, PlayerState::kWorkshop, 1);
    state->buildings()[12].worker = 2;
    state->buildings()[12].jobKind = 1;

    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), root());
    EXPECT_EQ(hud->getZOrder(), 1);
    EXPECT_EQ(zeroLayerText(hud->levelLabel()), "3");
    EXPECT_EQ(zeroLayerText(hud->experienceLabel()), "30");
    EXPECT_EQ(zeroLayerText(hud->scoreLabel()), "1234");
    EXPECT_EQ(zeroLayerText(hud->diamondLabel()), "50");
    EXPECT_EQ(zeroLayerText(hud->playerNameLabel()), "Ann");
    EXPECT_EQ(zeroLayerText(hud->buildersLabel()), "2/3");
    EXPECT_EQ(zeroLayerText(hud->protectionLabel()), "无");
    EXPECT_EQ(zeroLayerText(hud->maxGoldLabel()),
              "上限:" + std::to_string(buildingData->maxReserve(3, 1)));
    // A full storage empties its reversed bar, an empty one fills it.
    EXPECT_FLOAT_EQ(hud->goldBar->getPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(hud->woodBar->getPercentage(), 100.0f);
    const int32_t needed = levels->experienceAt(2);
    ASSERT_GT(needed, 0);
    EXPECT_FLOAT_EQ(hud->expBar->getPercentage(), 30.0f / needed * 100.0f);
    EXPECT_FALSE(hud->mailBadge()->isVisible());
    EXPECT_FALSE(hud->defenceBadge()->isVisible());
    EXPECT_FALSE(hud->achievementNotice()->isVisible());
    EXPECT_FALSE(hud->groundSkinNotice()->isVisible());
    EXPECT_FALSE(hud->socialButton()->isVisible());
    EXPECT_TRUE(hud->rankButton()->isVisible());
    EXPECT_TRUE(zeroLayerGlows(hud->fireGlowTarget(), ZeroLayer::kFireGlowTag));
    EXPECT_EQ(records->defenceState(), BattleRecordDownload::kAsked);
    EXPECT_EQ(records->attackPending(), 1);
    // The friend list is asked for once, as the HUD loads.
    const auto friendListAsks = [this] {
        const std::vector<Bytes> sent = server.requestsNamed("NET_SIC_get_friend");
        return std::count_if(sent.begin(), sent.end(),
                             [](const Bytes& b) { return b.size() == 8; });
    };
    runFrames(2);
    ASSERT_TRUE(waitUntil([&] { return friendListAsks() >= 1; }));
    EXPECT_EQ(friendListAsks(), 1);

    ASSERT_NE(sharedBattleHub, nullptr);
    ASSERT_NE(sharedBattleRecords, nullptr);
    EXPECT_EQ(sharedBattleHub->animationManager(), sharedBattleHubAnimations);
    BattleSearchLayer* hub = sharedBattleHub;
    hud->removeFromParentAndCleanup(true);
    ZeroLayer* second = openHud();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sharedBattleHub, hub);

    // The battle button adds the hub to the popup root and refreshes it; the hub stays after
    // the HUD is gone, until released.
    Posted<BattleHubRefreshEvent> refreshes;
    hub->detailPanel()->setVisible(true);
    second->mOnClickedBattle(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(refreshes.list.size(), 1u);
    EXPECT_EQ(findPopup("BattleSearchLayer", root()), hub);
    EXPECT_FALSE(hub->detailPanel()->isVisible()) << "refreshed: the detail panel hidden";
    releaseSharedBattleHub();
    EXPECT_EQ(sharedBattleHub, nullptr);
    EXPECT_EQ(sharedBattleHubAnimations, nullptr);
    EXPECT_EQ(sharedBattleRecords, nullptr);
}

// A hub built with a glowing soul and never shown, released at a language switch or the end,
// takes the glow's action with it: the action manager keeps none of its nodes.
TEST_F(ZeroLayerHud, AHubReleasedUnshownLeavesNoActionBehind) {
    heroes->addHero(12);
    heroes->findHero(12)->quality = 4;
    state->soulDropKind = 2;
    ASSERT_NE(openHud(), nullptr);
    ASSERT_NE(sharedBattleHub, nullptr);
    CCNode* soul = sharedBattleHub->soulButton();
    ASSERT_NE(soul->getActionByTag(BattleSearchLayer::kSoulGlowTag), nullptr);
    soul->retain();
    releaseSharedBattleHub();
    EXPECT_EQ(soul->getActionByTag(BattleSearchLayer::kSoulGlowTag), nullptr);
    EXPECT_EQ(soul->retainCount(), 1u) << "none but the test holds the node";
    soul->release();
}

// A tap on the HUD's battle button, as the layout binds it, shows the shared battle hub over
// the village.
TEST_F(ZeroLayerHud, ATapOnTheBattleButtonShowsTheHub) {
    useDesignArea();
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    CCNode* button = hud->battleButton()->getControl();
    const CCSize size = button->getContentSize();
    const CCPoint centre = button->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    ASSERT_NE(sharedBattleHub, nullptr);
    sharedBattleHub->detailPanel()->setVisible(true);
    touches->tap(1, centre);
    frames->step();
    EXPECT_EQ(findPopup("BattleSearchLayer", root()), sharedBattleHub);
    EXPECT_FALSE(sharedBattleHub->detailPanel()->isVisible()) << "refreshed";
}

// Resource bars fill by what the storage could still take; a storage of no capacity counts as
// full. The experience bar follows levels 1 to 99 with a known need, and stays otherwise.
TEST_F(ZeroLayerHud, BarsFollowTheirFiguresWithinTheirLimits) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int32_t type, amount, capacity;
        float percent;
    };
    const Case cases[] = {
        {0, 500, 500, 0.0f},
        {1, 0, 500, 100.0f},
        {2, 250, 1000, 75.0f},
        {0, 5, 0, 0.0f},
    };
    for (const auto& c : cases) {
        GameEventBus::instance()->post(ResourceChangedEvent(c.type, c.capacity, c.amount));
        CCProgressTimer* bar = c.type == 0   ? hud->goldBar
                               : c.type == 1 ? hud->woodBar
                                             : hud->meatBar;
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.percent) << c.amount << "/" << c.capacity;
    }
    EXPECT_EQ(zeroLayerText(hud->maxMeatLabel()), "上限:1000");
    EXPECT_TRUE(hud->meatResourceRoot()->isVisible());
    GameEventBus::instance()->post(ResourceChangedEvent(3, -1, 77));
    EXPECT_EQ(zeroLayerText(hud->diamondLabel()), "77");

    const int32_t needed = levels->experienceAt(3);
    ASSERT_GT(needed, 0);
    GameEventBus::instance()->post(PlayerLevelExpEvent(4, needed / 2));
    const float half = hud->expBar->getPercentage();
    EXPECT_NEAR(half, 50.0f, 1.0f);
    // Beyond the table (level 5 of four rows) the need is unknown: the bar stays too.
    struct Level {
        int32_t level;
        const char* shown;
    };
    for (const Level l : {Level{100, "100"}, Level{0, "0"}, Level{-3, "0"}, Level{5, "5"}}) {
        GameEventBus::instance()->post(PlayerLevelExpEvent(l.level, 12));
        EXPECT_EQ(zeroLayerText(hud->experienceLabel()), "12");
        EXPECT_EQ(zeroLayerText(hud->levelLabel()), l.shown);
        EXPECT_FLOAT_EQ(hud->expBar->getPercentage(), half) << "level " << l.level;
    }
}

// A change during a bounce starts the icon's bounce afresh instead of adding one.
TEST_F(ZeroLayerHud, AnIconRunsOneBounceAtATime) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    takeActions(hud->goldIcon());
    GameEventBus::instance()->post(ResourceChangedEvent(0, 500, 100));
    frames->step(30);  // 0.3 s: the icon grows again after its first shrink
    GameEventBus::instance()->post(ResourceChangedEvent(0, 500, 200));
    frames->step(70);
    EXPECT_NE(hud->goldIcon()->getActionByTag(ZeroLayer::kBounceTag), nullptr)
        << "the second change bounces for its own 0.75 s";
    frames->step(10);
    EXPECT_FLOAT_EQ(hud->goldIcon()->getScale(), 1.0f);
    EXPECT_EQ(takeActions(hud->goldIcon()), 0);
}

// A server flooding the diamond count: a million syncs wait their turn, a budget of them per
// frame, while the diamond icon runs one bounce however many arrive.
TEST_F(ZeroLayerHud, AMillionDiamondSyncsAreTakenABudgetPerFrameWithOneBounce) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    takeActions(hud->diamondIcon());
    const TcpClient& client = SimpleNetSession::instance()->client();
    const int framesBefore = client.framesReceived();
    NetWriter sync("NET_SIS_syn_diamond", 12);
    sync.i32At(8, 99);
    constexpr size_t kSyncs = 1000000;
    constexpr size_t kSyncsPerFrame = 250000;
    ASSERT_TRUE(server.sendFlood(sync.bytes(), kSyncs, kSyncsPerFrame));
    ASSERT_TRUE(waitUntil(
        [&] { return client.framesReceived() == framesBefore + int{kSyncs / kSyncsPerFrame}; }));
    Posted<ResourceChangedEvent> changes;
    for (size_t frame = 1; frame <= 5; ++frame) {
        frames->step();
        EXPECT_EQ(changes.list.size(), frame * SimpleNetSession::kMaxMessagesPerFrame);
    }
    EXPECT_EQ(zeroLayerText(hud->diamondLabel()), "99");
    EXPECT_EQ(takeActions(hud->diamondIcon()), 1);
}

TEST_F(ZeroLayerHud, ProtectionTimeReadsAsADurationOrNone) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    defence->set(localNow, 3 * 3600 + 120);
    frames->step();
    // In the words of the pack's language, Chinese.
    EXPECT_EQ(zeroLayerText(hud->protectionLabel()), "3小时 2分 ");
    tagDWORDTime::addSeconds(localNow, localNow, 4 * 3600);
    frames->step();
    EXPECT_EQ(zeroLayerText(hud->protectionLabel()), "无");
}

TEST_F(ZeroLayerHud, OnlyALobbyAboveThreeOpensTheLobbyPopup) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    addBuilding(1, PlayerState::kLobby, 2);
    for (int16_t level : {2, 3}) {
        state->buildings()[1].level = level;
        GameEventBus::instance()->post(BuildingUpgradedEvent(1, 0));
        EXPECT_EQ(findPopup("LobbyUpgradeSuccessLayer", root()), nullptr) << level;
    }
    state->buildings()[1].level = 4;
    GameEventBus::instance()->post(BuildingUpgradedEvent(1, 0));
    auto* popup =
        dynamic_cast<LobbyUpgradeSuccessLayer*>(findPopup("LobbyUpgradeSuccessLayer", root()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->level(), 4);
    // A building the state does not know changes nothing.
    GameEventBus::instance()->post(BuildingUpgradedEvent(999, 0));
}

// The board opens at lobby level 5 while the contest runs; below, or with the contest closed,
// a notice says why.
TEST_F(ZeroLayerHud, TheBoardNeedsLobbyFiveAndAnOpenContest) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    addBuilding(1, PlayerState::kLobby, 4);
    Posted<NoticeTextEvent> notices;
    instances->setContestOpen(true);
    hud->mOnClickedBoard(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(notices.list.size(), 1u);
    EXPECT_EQ(notices.list[0].key, StringTable::shared().get("open_match_lobby_level_limit"));
    EXPECT_EQ(notices.list[0].flag, 0);

    state->buildings()[1].level = 5;
    instances->setContestOpen(false);
    hud->mOnClickedBoard(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(notices.list.size(), 2u);
    EXPECT_EQ(notices.list[1].key, StringTable::shared().get("match_not_open"));
    EXPECT_EQ(ranks->contestRankRequests(), 0);

    instances->setContestOpen(true);
    hud->mOnClickedBoard(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(notices.list.size(), 2u);
    EXPECT_EQ(ranks->contestRankRequests(), 1);
    EXPECT_NE(findPopup("ScoreRanking", root()), nullptr);
}

// The achievements button takes its badge off and shows the achievements, refreshed each time.
TEST_F(ZeroLayerHud, TheAchievementsButtonShowsTheAchievementsRefreshed) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    hud->achievementNoticeFront()->setVisible(true);
    hud->OnClickedAchievement(nullptr, CCControlEventTouchUpInside);
    EXPECT_FALSE(hud->achievementNoticeFront()->isVisible());
    auto* achievements = dynamic_cast<AchievementLayer*>(findPopup("AchievementLayer", root()));
    ASSERT_NE(achievements, nullptr);
    EXPECT_TRUE(achievements->isVisible());
    achievements->setVisible(false);
    hud->OnClickedAchievement(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(findPopup("AchievementLayer", root()), achievements);
    EXPECT_TRUE(achievements->isVisible()) << "shown again";
}

// A rank in the player data lights the contest prize at once, though the ranking board was
// never opened; the prize opens once while the program runs, whatever logins come between.
TEST_F(ZeroLayerHud, TheContestPrizeOpensOncePerRun) {
    state->record().setI32At(PlayerRecord::kContestRanking, 3);
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->matchPrizeNode()->isVisible());
    EXPECT_TRUE(zeroLayerGlows(hud->matchPrizeButton()));

    hud->onClickedMatchPrize(nullptr, CCControlEventTouchUpInside);
    auto* prize = dynamic_cast<ContestMatchPrize*>(findPopup("ContestMatchPrize", root()));
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->isVisible());
    EXPECT_FALSE(zeroLayerGlows(hud->matchPrizeButton()));
    prize->close();

    state->reset();
    hud->onClickedMatchPrize(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(findPopup("ContestMatchPrize", root()), nullptr);
    hud->removeFromParentAndCleanup(true);
    hud = openHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->matchPrizeNode()->isVisible());

    GameEventBus::instance()->post(ContestRewardTakenEvent());
    EXPECT_FALSE(hud->matchPrizeNode()->isVisible());
}

// One own-profile request is under way at a time: the next is sent only after the profile
// arrived; while disconnected nothing is under way.
TEST_F(ZeroLayerHud, TheOwnProfileIsAskedOnceUntilItArrives) {
    state->record().setU32At(PlayerRecord::kPlayerId, 4242);
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    const size_t before = server.requests().size();
    hud->onClickedInfo(nullptr, CCControlEventTouchUpInside);
    hud->onClickedInfo(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(hud->visitInfoPending, 1);
    GameEventBus::instance()->post(OwnInfoReceivedEvent());
    EXPECT_EQ(hud->visitInfoPending, 0);
    EXPECT_NE(findPopup("RemoteInfoLayer", root()), nullptr);
    hud->onClickedInfo(nullptr, CCControlEventTouchUpInside);
    frames->step();
    const std::vector<Bytes> sent = requestsFrom(before, 2);
    ASSERT_EQ(sent.size(), 2u);
    for (const Bytes& bytes : sent) {
        ASSERT_EQ(bytes.size(), 12u);
        const Request r = read(bytes);
        EXPECT_EQ(r.id, hashName("NET_SIC_visit_player_info"));
        EXPECT_EQ(r.size, 12u);
        EXPECT_EQ(r.value, 4242u);
    }

    GameEventBus::instance()->post(OwnInfoReceivedEvent());
    SimpleNetSession::instance()->close();
    frames->step();
    hud->onClickedInfo(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(hud->visitInfoPending, 0);
}

// A profile that never comes is a silent server: at the answer time-out the door closes the
// session (the village shows the lost connection, whose OK leads to a new login) and the button
// is free again for the next session.
TEST_F(ZeroLayerHud, AnUnansweredOwnProfileEndsWithTheLostConnection) {
    state->record().setU32At(PlayerRecord::kPlayerId, 4242);
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    const size_t before = server.requests().size();
    hud->onClickedInfo(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(requestsFrom(before, 1).size(), 1u);
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    hud->onClickedInfo(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(hud->visitInfoPending, 1) << "still waiting";
    EXPECT_TRUE(PlayerState::connected());
    frames->stepBy(1.1f);
    EXPECT_EQ(hud->visitInfoPending, 0);
    EXPECT_FALSE(PlayerState::connected());
    EXPECT_EQ(server.requests().size(), before + 1) << "asked once";
}

// Figures the server sends show within what the client holds them in: diamonds and experience
// (signed) below 0 show 0, as 3,000,000,000 does, which the signed field reads below 0; the
// level shows within the 16 bits of the player record, never the ten digits that would run off
// the portrait; the score is the prestige, which the record holds unsigned.
TEST_F(ZeroLayerHud, ServerFiguresShowWithinWhatTheClientHoldsThem) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    struct Case {
        uint32_t sent;  // the field's four bytes
        const char* count;
        const char* level;
        const char* score;
    };
    const Case cases[] = {
        {static_cast<uint32_t>(-5), "0", "0", "4294967291"},
        {0, "0", "0", "0"},
        {2147483647u, "2147483647", "32767", "2147483647"},
        {3000000000u, "0", "0", "3000000000"},
        {77, "77", "77", "77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        NetWriter diamonds("NET_SIS_syn_diamond", 12);
        diamonds.u32At(8, c.sent);
        NetWriter levelExp("NET_SIS_syn_player_level_exp", 16);
        levelExp.u32At(8, c.sent);
        levelExp.u32At(12, c.sent);
        const TcpClient& client = SimpleNetSession::instance()->client();
        const int before = client.framesReceived();
        ASSERT_TRUE(server.sendFrame({diamonds.bytes(), levelExp.bytes()}));
        ASSERT_TRUE(waitUntil([&] { return client.framesReceived() == before + 1; }));
        frames->step();
        EXPECT_EQ(zeroLayerText(hud->levelLabel()), c.level);
        EXPECT_EQ(zeroLayerText(hud->diamondLabel()), c.count);
        EXPECT_EQ(zeroLayerText(hud->experienceLabel()), c.count);
        GameEventBus::instance()->post(CombatSettledEvent(static_cast<int32_t>(c.sent)));
        EXPECT_EQ(zeroLayerText(hud->scoreLabel()), c.score);
    }
}

// The binding reminder belongs to channel 4: on any other channel the frames leave it alone.
TEST_F(ZeroLayerHud, TheBindingReminderShowsOnlyOnChannelFour) {
    addBuilding(1, PlayerState::kLobby, 4);
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    AccountPlatform* platform = AccountPlatform::instance();
    const int32_t channel = platform->channelId();
    frames->step();
    EXPECT_FALSE(hud->bindButton()->isVisible());
    hud->bindButton()->setVisible(true);
    frames->step();
    EXPECT_TRUE(hud->bindButton()->isVisible());

    platform->setChannelId(ZeroLayer::kBindChannel);
    frames->step();
    EXPECT_TRUE(hud->bindButton()->isVisible());
    EXPECT_FALSE(hud->rechargeButton()->isVisible());  // the reminder takes the promotion's place
    state->accountBound = 1;
    frames->step();
    EXPECT_FALSE(hud->bindButton()->isVisible());
    state->accountBound = 0;
    state->buildings()[1].level = 3;
    frames->step();
    EXPECT_FALSE(hud->bindButton()->isVisible());
    platform->setChannelId(channel);
}

}  // namespace

// The social button opens the one social panel from the pack, on its conversations; closed, it
// is kept and the button shows it again. The badge shows the store's count from each
// SocialBadgeEvent: the counter and the unread counts, hidden below 1.
TEST_F(ZeroLayerHud, TheSocialButtonShowsTheKeptPanelAndTheBadgeFollowsTheStore) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    hud->onClickedSocial(nullptr, CCControlEventTouchUpInside);
    frames->step();
    auto* panel = dynamic_cast<SocialMainLayer*>(findPopup("SocialMainLayer", root()));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->page("info_node")->isVisible());
    panel->onClose(nullptr, CCControlEventTouchUpInside);
    EXPECT_FALSE(panel->isVisible());
    hud->onClickedSocial(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(findPopup("SocialMainLayer", root()), panel);
    EXPECT_TRUE(panel->isVisible());

    // The unread counts of two friends: a stranger's would raise no badge.
    ASSERT_TRUE(server.sendFrame(
        {loopbacksocial::friendList({5, 7}), loopbacksocial::unread(2, {{5, 3}, {7, 4}})}));
    ASSERT_TRUE(frames->stepUntil([&] { return hud->mailBadge()->isVisible(); }));
    EXPECT_STREQ(hud->mailCountLabel()->getString(), "9");
    ASSERT_TRUE(server.sendFrame({loopbacksocial::unread(0, {})}));
    ASSERT_TRUE(frames->stepUntil([&] { return !hud->mailBadge()->isVisible(); }));
}
