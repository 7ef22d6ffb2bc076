/*
 * Follows the player's hero actions (reliving, star steps, promotion, leaps, yellow points,
 * buying) from the check of the price to the request and the changed hero. Most actions change the
 * hero as soon as they are paid, whereas a leap and a yellow point stay pending until the server
 * answers, the session is lost or the state is reset. A step short of meat or gold can be parked
 * in the ExchangeWaiter, and an ExchangeResultEvent runs it again. The waiter, the event bus and
 * the session are process-wide, so what a test installs there has to be removed again.
 */
#include <gtest/gtest.h>

#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceData.h"
#include "game/data/StringTable.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackInstances.h"
#include "tools/loopback/ServerFrame.h"

namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<uint32_t>;

// The relive counters of the player record.
constexpr size_t kDiamondRelives = 163;
// These are byte offsets into the record, not indexes: 163 and 167 lie one int32_t apart.
constexpr size_t kGoldRelives = 167;
// This counter sets the diamond price: the first test varies it while kDiamondRelives stays at 3,
// and a diamond relive raises both.
constexpr size_t kAllRelives = 191;

// A request's bytes from offset 8 on, as read by the server.
struct Body {
    explicit Body(const Bytes& request) : r(request.data(), request.size()) {}
    int16_t i16(size_t at) const {
        // Starting from 0 gives a defined result even if the read sets nothing. The size checks in
        // the tests keep such a zero from passing for a real field.
        int16_t v = 0;
        r.i16At(at, v);
        return v;
    }
    int32_t i32(size_t at) const {
        int32_t v = 0;
        r.i32At(at, v);
        return v;
    }
    uint8_t u8(size_t at) const {
        uint8_t v = 0;
        r.u8At(at, v);
        return v;
    }
    NetReader r;
};

// Heroes 101 to 103 held; the hero screens answer the upgrade kind and record the effects and
// bag notices asked of them; the exchange box records what it was asked to show.
class HeroRequestsTest : public HeroVillage {
protected:
    void SetUp() override {
        // The base has to run first, because the screens below are installed into the manager it
        // provides.
        HeroVillage::SetUp();
        HeroManager::HeroScreens screens;
        // The lambda reads kind when it is called, so a test can set kind after SetUp and steer
        // the next upgradeHero().
        screens.upgradeKind = [this](const tagHero&) { return kind; };
        screens.showUpgradeEffect = [this](int32_t type, int32_t k, int32_t value) {
            effects.push_back(std::to_string(type) + " " + std::to_string(k) + " " +
                              std::to_string(value));
        };
        screens.openBagNotice = [this] { ++bagNotices; };
        heroes->setScreens(screens);
        ExchangeWaiter::instance()->setBoxOpener([this](const ExchangeRequest& r) { box = r; });
    }

    void TearDown() override {
        // The opener captures this fixture, but the waiter outlives it. Left installed, it would
        // write into a destroyed box when a later test opens an exchange.
        ExchangeWaiter::instance()->setBoxOpener(nullptr);
        HeroVillage::TearDown();
    }

    void setMeat(uint32_t meat) {
        state->findBuilding(1)->meat = meat;
        // The total is kept apart from the building's own figure, so it has to be recomputed or
        // the payments would still see the old amount.
        resources->recomputeMeat();
    }
    void setGold(uint32_t gold) {
        state->findBuilding(3)->gold = gold;
        resources->recomputeGold();
    }
    // Returns the manager's own record, so writing through the reference changes the held hero. An
    // addition never replaces a hero: if the type is held already, quality and starLevel are
    // ignored.
    tagHero& held(int16_t type, int16_t quality, int16_t starLevel) {
        heroes->addHeroWith(type, quality, starLevel, false);
        return *heroes->findHero(type);
    }

    int32_t kind = HeroManager::kStar;
    std::vector<std::string> effects;
    int bagNotices = 0;
    ExchangeRequest box;
};

TEST_F(HeroRequestsTest, RelivingAllWithDiamondsCostsFiftyDoubledEveryTwoRelivesUpToFourHundred) {
    held(101, 1, 1).energy = 1;
    held(102, 1, 1).energy = 0;
    // The price is 50 doubled once for every two relives. Five relives give 5 / 2 = 2 doublings,
    // so 200; nine give 4 doublings, which would be 800 and is capped at 400.
    const std::pair<int32_t, int32_t> cases[] = {{0, 50}, {1, 50}, {5, 200}, {9, 400}};
    for (const auto& c : cases) {
        // The relive of the previous case spent diamonds and raised the counters, so each case
        // puts them back first.
        state->record().setI32At(PlayerRecord::kDiamonds, 1000);
        state->record().setI32At(kAllRelives, c.first);
        state->record().setI32At(kDiamondRelives, 3);
        events.clear();
        mark();
        // From the second case on both heroes are full already, and the relive is still paid,
        // counted and sent.
        heroes->reliveAll(101, true);
        EXPECT_EQ(state->record().diamonds(), 1000 - c.second) << c.first;
        const std::vector<Bytes> requests = sent(1);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_hero_relive_all"));
        ASSERT_EQ(requests[0].size(), 17u) << "diamonds draw on no storage: one zero pair";
        EXPECT_EQ(Body(requests[0]).u8(8), 0) << "paid with diamonds";
        EXPECT_EQ(Body(requests[0]).i32(9), 0);
        EXPECT_EQ(state->record().i32At(kAllRelives), c.first + 1);
        EXPECT_EQ(state->record().i32At(kDiamondRelives), 4);
    }
    int32_t counter = INT32_MAX;
    EXPECT_EQ(heroes->relivePrice(101, true, counter), 400) << "never a power that overflows";
    // The calls named hero 101, but the relive fills the other held hero as well.
    EXPECT_EQ(heroes->findHero(102)->energy, 4);
}

TEST_F(HeroRequestsTest, RelivingAllWithGoldIsPricedByTheLobbyAndTheGoldRelives) {
    held(101, 1, 1).energy = 2;
    held(103, 1, 1).energy = 3;
    setLobbyLevel(1);
    mark();
    heroes->reliveAll(101, false);
    std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].size(), 17u) << "free at lobby 1, and still sent";
    EXPECT_EQ(Body(requests[0]).u8(8), 1) << "paid with gold";
    EXPECT_EQ(Body(requests[0]).i32(9), 0);
    EXPECT_EQ(Body(requests[0]).i32(13), 0);
    EXPECT_EQ(heroes->findHero(101)->energy, 4);
    EXPECT_EQ(heroes->findHero(103)->energy, 4);
    EXPECT_EQ(events.named("HeroState"), (Lines{"HeroState 101", "HeroState 103"}));
    EXPECT_EQ(events.lines().size(), 3u);
    EXPECT_EQ(events.lines()[1], "HeroCooldown") << "once, after the first hero";
    EXPECT_EQ(state->record().i32At(kGoldRelives), 1);

    setLobbyLevel(3);
    state->record().setI32At(kGoldRelives, 4);
    setGold(5000);
    // relivePrice() writes the relive count behind its price into this argument, so the 0 is
    // replaced by 4.
    int32_t counter = 0;
    EXPECT_EQ(heroes->relivePrice(101, false, counter), 4000);
    EXPECT_EQ(counter, 4) << "the price used the gold relives";
    mark();
    heroes->reliveAll(101, false);
    requests = sent(1);
    ASSERT_EQ(requests[0].size(), 17u);
    // One pair follows the payment byte: the building at offset 9, the amount at 13. It is
    // building 3, the one setGold() fills, and 5000 - 4000 leaves 1000.
    EXPECT_EQ(Body(requests[0]).i32(9), 3) << "the gold storage drawn on";
    EXPECT_EQ(Body(requests[0]).i32(13), 4000);
    EXPECT_EQ(resources->gold(), 1000);

    // With these inputs the price no longer fits into an int32_t. It has to stop at INT32_MAX,
    // because a wrapped price could come out negative.
    setLobbyLevel(30000);
    state->record().setI32At(kGoldRelives, INT32_MAX);
    EXPECT_EQ(heroes->relivePrice(101, false, counter), INT32_MAX) << "saturates";
    EXPECT_EQ(heroes->relivePrice(999, false, counter), 0) << "a hero not held";
}

TEST_F(HeroRequestsTest, AReliveThatCannotBePaidSendsNothing) {
    held(101, 1, 1).energy = 0;
    // The first relive costs 50 diamonds, so 10 do not cover it. Energy and counter must not move
    // before the payment succeeds, or they would stay changed with no request sent.
    state->record().setI32At(PlayerRecord::kDiamonds, 10);
    mark();
    heroes->reliveAll(101, true);
    heroes->reliveAll(999, true);  // not held: nothing at all
    EXPECT_EQ(heroes->findHero(101)->energy, 0);
    EXPECT_EQ(state->record().i32At(kAllRelives), 0);
    expectNothingSent();
}

TEST_F(HeroRequestsTest, StarStepsAreRefusedWithTheNoticeOfTheFirstLimitReached) {
    held(101, 2, 6);
    struct Case {
        int16_t lobby;
        bool otherUpgrading;
        const char* notice;
    };
    // Several limits can hold at once, and their order decides the notice. At lobby 5 quality 2
    // forbids the step too, yet the lobby is named; at lobby 6 another hero's upgrade is named
    // before the quality limit.
    const Case cases[] = {
        {6, false, "Raise the hero to purple first"},      // quality 2 caps star level 6
        {5, false, "Stars beyond 6 need a higher lobby"},  // lobby 5 caps it at 6 first
        {2, false, "Stars beyond 6 need a higher lobby"},
        {6, true, "hero_upgrading"},
    };
    for (const Case& c : cases) {
        setLobbyLevel(c.lobby);
        // Hero 102 keeps this upgrade time after its case, so the case has to stand last, and the
        // time is cleared further down before the final check.
        if (c.otherUpgrading) held(102, 1, 1).upgradeTime = localNow;
        events.clear();
        mark();
        EXPECT_EQ(heroes->upgradeStar(101), 0) << c.notice;
        EXPECT_EQ(events.named("Notice"), Lines{std::string("Notice ") + c.notice + " 0"});
    }
    expectNothingSent();
    // Quality 4 with star level 10 is the top. Lobby 20 and no running upgrade remove the other
    // grounds for refusal, leaving only the maximum to report.
    heroes->findHero(101)->quality = 4;
    heroes->findHero(101)->starLevel = 10;
    heroes->findHero(102)->upgradeTime = tagDWORDTime();
    setLobbyLevel(20);
    events.clear();
    EXPECT_EQ(heroes->upgradeStar(101), 0);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice quanlity_notice_max 0"});
}

TEST_F(HeroRequestsTest, AStarStepShortOfMeatWaitsForTheExchangeAndThenCompletes) {
    held(101, 1, 2);
    held(102, 1, 1);
    items->addItem(5001, 1);  // the item of star step 2
    // Star step 2 costs 200 meat: 50 in store leaves 150 to exchange, and 1000 later leaves 800.
    setMeat(50);
    mark();
    // A result of 1 also covers a step that is only parked: the star level stays at 2 until the
    // exchange result is posted.
    EXPECT_EQ(heroes->upgradeStar(101), 1);
    EXPECT_EQ(box.titleKey, "notice");
    EXPECT_EQ(box.resourceType, 2);
    EXPECT_EQ(box.shortfall, 150);
    EXPECT_TRUE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_EQ(heroes->findHero(101)->starLevel, 2) << "nothing yet";

    setMeat(1000);  // the exchange bought the meat
    // The event makes the waiter run the parked step again, and the step looks at the meat anew.
    // The new meat therefore has to be in store before the post.
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    // mark() came before upgradeStar(), so this single request also shows that parking the step
    // sent nothing.
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_hero_upstar"));
    ASSERT_EQ(requests[0].size(), 10u);
    EXPECT_EQ(Body(requests[0]).i16(8), 101);
    EXPECT_EQ(heroes->findHero(101)->starLevel, 3);
    EXPECT_EQ(items->itemCount(5001), 0);
    EXPECT_EQ(resources->meat(), 800);
    EXPECT_EQ(events.named("PromoteUnlocked").size(), 1u) << "the first hero of star level 3";
    EXPECT_EQ(events.named("StarUp"), Lines{"StarUp 101"});

    events.clear();
    EXPECT_EQ(heroes->upgradeStar(101), 1) << "star step 3 asks no item";
    EXPECT_EQ(heroes->findHero(101)->starLevel, 4);
    EXPECT_TRUE(events.named("PromoteUnlocked").empty());
}

TEST_F(HeroRequestsTest, AParkedStepWhoseHeroOrItemWentEndsWithoutPaying) {
    held(101, 1, 2);
    items->addItem(5001, 1);
    setMeat(50);
    ASSERT_EQ(heroes->upgradeStar(101), 1);
    // The item disappears while the step is parked. The resumed step has to check it again,
    // because the check made before parking no longer holds and the meat would be paid for a step
    // that cannot be taken.
    items->removeItem(5001, 1);
    setMeat(1000);
    mark();
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    EXPECT_EQ(resources->meat(), 1000);
    EXPECT_EQ(heroes->findHero(101)->starLevel, 2);

    // Events can name a hero that is not held. Each handler has to look the type up and stop
    // before it pays or sends.
    GameEventBus::instance()->post(DoPromoteHero(555));
    GameEventBus::instance()->post(DoBeyondHero(555));
    GameEventBus::instance()->post(DoAddYellowPoint(555, 0, 100, 0));
    GameEventBus::instance()->post(UpgradeHero(555));
    expectNothingSent();
}

TEST_F(HeroRequestsTest, AMissingStarItemOpensTheBagNoticeAboutIt) {
    held(101, 1, 2);
    EXPECT_EQ(heroes->upgradeStar(101), 0);
    EXPECT_EQ(bagNotices, 1);
    // The opener takes no argument, so noticeItem is what tells the screen which item the notice
    // is about.
    EXPECT_EQ(heroes->noticeItem, 5001);
    EXPECT_FALSE(heroes->checkStarItems(101, false));
    EXPECT_EQ(bagNotices, 1) << "asked without the notice";
}

// A hero whose type has no row in the star table takes no star step, and no bag notice points
// at an item; a row whose step names no item asks for none.
TEST_F(HeroRequestsTest, AHeroWithoutAStarRowTakesNoStarStep) {
    held(101, 1, 1);  // its row's first step names no item
    held(103, 1, 1);  // no row
    // Plenty of meat, so the refusal of hero 103 below cannot come from the price.
    setMeat(1000);
    EXPECT_TRUE(heroes->checkStarItems(101, true));
    EXPECT_FALSE(heroes->checkStarItems(103, true));
    EXPECT_EQ(bagNotices, 0);
    mark();
    EXPECT_EQ(heroes->upgradeStar(103), 0);
    expectNothingSent();
    EXPECT_EQ(heroes->findHero(103)->starLevel, 1);
    EXPECT_EQ(resources->meat(), 1000);
}

TEST_F(HeroRequestsTest, BeyondGodWaitsForTheServerWhoseLeapRaisesTheQuality) {
    tagHero& archer = held(101, 1, 4);
    archer.skill = 7;
    archer.elite = 1;
    items->addItem(5101, 1);
    kind = HeroManager::kBeyondGod;

    mark();
    deliver({ServerFrame::message("NET_SIS_hero_leap", 14)});
    EXPECT_EQ(heroes->findHero(101)->quality, 1) << "no leap was asked";

    EXPECT_EQ(heroes->upgradeHero(101), 1);
    EXPECT_TRUE(heroes->leapPending());
    // Item and meat are paid when the request goes out, while the quality waits for the answer.
    // That is why a second try must be ignored: it would pay again for the same leap.
    EXPECT_EQ(items->itemCount(5101), 0);
    EXPECT_EQ(resources->meat(), 0);
    heroes->tryBeyondGod(101);  // a second try while the first waits: nothing
    std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]), std::make_pair(idOf("NET_SIC_hero_leap"), Fields{101}));

    auto leap = [](int16_t type, int32_t skill) {
        NetWriter w("NET_SIS_hero_leap", 14);
        w.i16At(8, type);
        w.i32At(10, skill);
        return w.bytes();
    };
    // Two answers arrive for one request. The first ends the wait, so the second, with skill 43,
    // finds none and is dropped.
    deliver({leap(101, 42), leap(101, 43)});
    EXPECT_FALSE(heroes->leapPending());
    EXPECT_EQ(heroes->findHero(101)->quality, 2) << "the second leap was not asked";
    EXPECT_EQ(heroes->findHero(101)->skill, 42) << "to quality 2 the message's skill";
    EXPECT_EQ(heroes->findHero(101)->elite, 0);
    EXPECT_EQ(events.named("QualityUp"), Lines{"QualityUp 101"});
    // The parts are type, kind and value as joined in SetUp; for a leap the value is the new
    // quality, for a promotion the new elite mark.
    EXPECT_EQ(effects, (std::vector<std::string>{"101 2 2"}));

    struct Case {
        int32_t skillBefore;
        int32_t skillAfter;
    };
    for (const Case& c : {Case{42, 42}, Case{-1, 99}}) {  // to quality 3: kept unless none
        tagHero& h = *heroes->findHero(101);
        // The leap before raised the quality and its step was paid in meat, so each round restores
        // both.
        h.quality = 2;
        h.skill = c.skillBefore;
        setMeat(2000);
        // The hero still has star level 4, and at quality 2 even 5 stars count as too few for the
        // check. doBeyondGod() is called because it starts the leap without that test.
        heroes->doBeyondGod(101);
        ASSERT_TRUE(heroes->leapPending());
        deliver({leap(101, 99)});
        EXPECT_EQ(heroes->findHero(101)->quality, 3);
        EXPECT_EQ(heroes->findHero(101)->skill, c.skillAfter);
    }

    setMeat(3000);
    heroes->doBeyondGod(101);
    // The wait has to end even though the answer names hero 102, which is not held. Otherwise
    // tryBeyondGod() would go on refusing steps for an answer that has already come.
    deliver({leap(102, 5)});
    EXPECT_FALSE(heroes->leapPending()) << "a leap of a hero not held clears the wait";
    EXPECT_EQ(heroes->findHero(101)->quality, 3);
}

TEST_F(HeroRequestsTest, TheBeyondGodCheckTellsWhyTheStepCannotBeTaken) {
    struct Case {
        int16_t quality, stars, yellowDamage, yellowHitPoints;
        int32_t state;
        const char* event;  // what the check with notice posts, "" nothing
    };
    // Stars are tested before yellow levels: 7 stars at quality 3 are refused even with both
    // levels at 9. After that one level of 5 is enough, and the levels are not added up, so 4 and
    // 4 fall short.
    const Case cases[] = {
        {1, 3, 0, 0, HeroManager::kTooFewStars, "Notice More stars first 0"},
        {2, 5, 0, 0, HeroManager::kTooFewStars, "Notice More stars first 0"},
        {3, 8, 5, 0, HeroManager::kBeyondReady, ""},  // one level at yellow_num is enough
        {3, 8, 0, 5, HeroManager::kBeyondReady, ""},
        {3, 8, 4, 4, HeroManager::kYellowShort, "BeyondGodShort 101"},
        {3, 7, 9, 9, HeroManager::kTooFewStars, "Notice More stars first 0"},
        {4, 10, 9, 9, HeroManager::kTopQuality, ""},
    };
    items->addItem(5101, 1);
    for (const Case& c : cases) {
        tagHero& h = held(101, c.quality, c.stars);
        // Needed from the second case on, when held() finds hero 101 present and ignores its
        // arguments.
        h.quality = c.quality;
        h.starLevel = c.stars;
        h.yellowDamage = c.yellowDamage;
        h.yellowHitPoints = c.yellowHitPoints;
        EXPECT_EQ(heroes->beyondGodState(101), c.state) << c.quality << " " << c.stars;
        events.clear();
        heroes->checkBeyondGod(101, false);
        EXPECT_TRUE(events.lines().empty()) << "told without the notice";
        heroes->checkBeyondGod(101, true);
        const Lines posted = events.lines();
        EXPECT_EQ(posted, c.event[0] ? Lines{c.event} : Lines{}) << c.quality << " " << c.stars;
    }
    held(101, 1, 4).quality = 1;
    // Three stars were too few at quality 1 and four are enough, so in the two checks below only
    // the item decides.
    heroes->findHero(101)->starLevel = 4;
    EXPECT_TRUE(heroes->checkBeyondGod(101, true)) << "ready with the item in the bag";
    items->removeItem(5101, 1);
    EXPECT_FALSE(heroes->checkBeyondGod(101, true));
    EXPECT_EQ(bagNotices, 1);
    EXPECT_EQ(heroes->noticeItem, 5101);
}

TEST_F(HeroRequestsTest, PromotionPaysMeatAndTheEliteItem) {
    held(101, 2, 4);
    kind = HeroManager::kPromote;
    EXPECT_EQ(heroes->promote(101), 0) << "the elite item is missing";
    EXPECT_EQ(heroes->noticeItem, 5201);
    items->addItem(5201, 1);
    mark();
    // upgradeHero() asks the screens for the kind and takes the matching step: kPromote leads to
    // the same promotion as promote(), and kNoUpgrade, set at the end, makes it return 0.
    EXPECT_EQ(heroes->upgradeHero(101), 1);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests[0].size(), 10u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_hero_up_elite"));
    EXPECT_EQ(Body(requests[0]).i16(8), 101);
    EXPECT_EQ(heroes->findHero(101)->elite, 1);
    EXPECT_EQ(items->itemCount(5201), 0);
    EXPECT_EQ(resources->meat(), 500);
    EXPECT_EQ(effects, (std::vector<std::string>{"101 3 1"}));
    kind = HeroManager::kNoUpgrade;
    EXPECT_EQ(heroes->upgradeHero(101), 0);
}

TEST_F(HeroRequestsTest, YellowPointsSendTheirOptionAttributeAndPairsOneAnswerAtATime) {
    held(101, 3, 7);
    items->addItem(5301, 2);
    mark();
    heroes->addYellowPoint(101, 0, 1);  // first cost: 100 gold
    std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(heroes->yellowPointPending());
    mark();
    heroes->addYellowPoint(101, 1, 0);  // before the answer: neither paid nor sent
    // The first point used one of the two items. The blocked call must leave the other one, or the
    // player would pay for a point that was never requested.
    EXPECT_EQ(items->itemCount(5301), 1);
    expectNothingSent();

    NetWriter answer("NET_SIS_hero_up_yellow", 32);
    answer.u32At(8, 101);
    answer.u32At(12, 1);
    answer.u32At(20, 11);
    answer.u32At(24, 12);
    answer.u32At(28, 1);
    deliver({answer.bytes()});
    EXPECT_FALSE(heroes->yellowPointPending());
    mark();
    heroes->addYellowPoint(101, 1, 0);  // second cost: 6 diamonds, paid by the server
    // at(0) throws if no request came, where an index of [0] would be undefined behaviour.
    requests.push_back(sent(1).at(0));
    for (const Bytes& request : requests) {
        EXPECT_EQ(fields(request).first, idOf("NET_SIC_hero_up_yellow"));
        ASSERT_EQ(request.size(), 22u);
        EXPECT_EQ(Body(request).i32(8), 101);
    }
    // The first option is asked for with a last argument of 1 but travels as 0, and the second
    // with 0 but travels as 1. The attribute keeps its value, so the two bytes read 0 and 0 here,
    // then 1 and 1 for the second request.
    EXPECT_EQ(Body(requests[0]).u8(12), 0);
    EXPECT_EQ(Body(requests[0]).u8(13), 0);
    EXPECT_EQ(Body(requests[0]).i32(14), 3);
    EXPECT_EQ(Body(requests[0]).i32(18), 100);
    EXPECT_EQ(Body(requests[1]).u8(12), 1);
    EXPECT_EQ(Body(requests[1]).u8(13), 1);
    EXPECT_EQ(Body(requests[1]).i32(14), 0) << "one zero pair";
    EXPECT_EQ(Body(requests[1]).i32(18), 0);
    EXPECT_EQ(resources->gold(), 700);
    // The second option's 6 diamonds are left to the server. Subtracting them here as well would
    // show them paid twice.
    EXPECT_EQ(state->record().diamonds(), 100);
    EXPECT_EQ(items->itemCount(5301), 0);

    // A failed answer still updates the record, with 21 from offset 20 and 0 from offset 24. The
    // yellow levels it carries are not taken, so yellowDamage keeps the 1 from the successful
    // answer.
    NetWriter failed("NET_SIS_hero_up_yellow", 32);
    failed.u32At(8, 101);
    failed.u32At(20, 21);
    deliver({failed.bytes()});
    EXPECT_EQ(heroes->findHero(101)->yellowDamage, 1);
    EXPECT_EQ(heroes->findHero(101)->yellowHitPoints, 0) << "a failure keeps the points";
    EXPECT_EQ(events.named("Notice"),
              (Lines{"Notice hero_add_point_succ 1", "Notice hero_add_point_failed 0"}));
    EXPECT_EQ(events.named("YellowAdded"), (Lines{"YellowAdded 101", "YellowAdded 101"}));
    EXPECT_EQ(state->record().u32At(357), 21u);
    EXPECT_EQ(state->record().u32At(361), 0u);
}

TEST_F(HeroRequestsTest, AResynchronisationEndsAWaitingYellowPointAndLeap) {
    tagHero& archer = held(101, 3, 7);
    items->addItem(5301, 1);
    heroes->addYellowPoint(101, 0, 1);
    // Changing the record directly lets one hero have a yellow point and a leap waiting together,
    // so the reset has to end both.
    archer.quality = 1;  // now ready for its beyond-god step
    archer.starLevel = 4;
    archer.elite = 1;
    items->addItem(5101, 1);
    setMeat(2000);
    kind = HeroManager::kBeyondGod;
    ASSERT_EQ(heroes->tryBeyondGod(101), 1);
    ASSERT_TRUE(heroes->yellowPointPending());
    ASSERT_TRUE(heroes->leapPending());
    // A wait left standing here would refuse further points and leaps for as long as its answer
    // did not come.
    ClientStateRegistry::instance()->resetAll();
    EXPECT_FALSE(heroes->yellowPointPending());
    EXPECT_FALSE(heroes->leapPending());
}

// The session lost while a leap waits: the wait ends, a leap that comes later finds none, and
// the next step may be asked for.
TEST_F(HeroRequestsTest, ALeapLostWithTheSessionIsGivenUp) {
    held(101, 1, 4).elite = 1;
    items->addItem(5101, 2);
    setMeat(2000);
    kind = HeroManager::kBeyondGod;
    ASSERT_EQ(heroes->tryBeyondGod(101), 1);
    ASSERT_TRUE(heroes->leapPending());
    server.dropClient();
    // The client notices the lost connection only after a while, so the test polls for it. The
    // frame step that follows lets the loss reach the manager.
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    frames->step();
    EXPECT_FALSE(heroes->leapPending());
    NetWriter late("NET_SIS_hero_leap", 14);
    late.i16At(8, 101);
    // The session is gone, so the late answer is handed straight to the dispatcher.
    NetDispatcher::instance()->dispatch(late.bytes().data(), late.size(), 0);
    EXPECT_EQ(heroes->findHero(101)->quality, 1) << "nothing was asked any more";
}

TEST_F(HeroRequestsTest, AYellowPointShortOfGoldWaitsOnlyForTheFirstOption) {
    held(101, 3, 7);
    items->addItem(5301, 1);
    setGold(50);
    state->record().setI32At(PlayerRecord::kDiamonds, 0);
    heroes->addYellowPoint(101, 0, 0);  // 5 diamonds short: the second option never waits
    EXPECT_FALSE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_EQ(items->itemCount(5301), 1);
    // The first option costs 100 gold and 50 are in store, so the step is parked with a shortfall
    // of 50. After the exchange 500 - 100 leaves 400.
    heroes->addYellowPoint(101, 0, 1);
    EXPECT_TRUE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_EQ(box.resourceType, 0);
    EXPECT_EQ(box.shortfall, 50);
    setGold(500);
    mark();
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Body(requests[0]).i32(18), 100) << "the parked amount, paid now";
    EXPECT_EQ(resources->gold(), 400);
}

TEST_F(HeroRequestsTest, BuyingAHeroTakesTheShopChangeTheSoulsOrTheMeat) {
    struct Case {
        int32_t goods;
        int32_t type;
        const char* message;
        tagHero added;
    };
    tagHero changed = hero(103, 2, 4);
    changed.skill = 777;
    changed.elite = 1;
    tagHero soulBought = hero(102, 2, 3);
    soulBought.skill = 555;
    soulBought.elite = 1;
    // Each row is paid differently: 30001 with diamonds, 20102 with souls, 20101 with meat. The
    // first two bring a hero with its own quality, stars, skill and elite mark, the third one with
    // the defaults of tagHero::make().
    const Case cases[] = {
        {30001, 103, "NET_SIC_shop_change", changed},
        {20102, 102, "NET_SIC_buy_hero", soulBought},
        {20101, 101, "NET_SIC_buy_hero", tagHero::make(101)},
    };
    items->addItem(6102, 12);
    for (const Case& c : cases) {
        events.clear();
        mark();
        if (c.goods == 20101)
            GameEventBus::instance()->post(DoBuyHeroEvent(c.goods, c.type, 5));  // the store's way
        else
            heroes->requestBuyHero(c.goods, c.type, 5);
        const std::vector<Bytes> requests = sent(1);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(fields(requests[0]).first, idOf(c.message)) << c.goods;
        EXPECT_EQ(Body(requests[0]).i32(8), c.goods);
        // The hero type at offset 12 is checked only for NET_SIC_buy_hero; for the shop change the
        // goods number alone is compared.
        if (c.goods != 30001) EXPECT_EQ(Body(requests[0]).i16(12), c.type);
        ASSERT_NE(heroes->findHero(c.type), nullptr) << c.goods;
        EXPECT_EQ(*heroes->findHero(c.type), c.added) << c.goods;
        // The 5 is the third argument of the purchase, passed on unchanged to the event.
        EXPECT_EQ(events.named("HeroAdded"), Lines{"HeroAdded " + std::to_string(c.type) + " 5"});
    }
    EXPECT_EQ(state->record().diamonds(), 98) << "the shop change, at its row's price";
    EXPECT_EQ(items->itemCount(6102), 2) << "ten souls";
    EXPECT_EQ(resources->meat(), 700);
}

TEST_F(HeroRequestsTest, AHeroThatCannotBePaidIsNeitherSentNorAdded) {
    state->record().setI32At(PlayerRecord::kDiamonds, 0);
    // A purchase takes ten souls, so nine are one short.
    items->addItem(6102, 9);
    setMeat(100);
    mark();
    heroes->requestBuyHero(30001, 103, 0);
    heroes->requestBuyHero(20102, 102, 0);
    heroes->requestBuyHero(20101, 101, 0);
    heroes->requestBuyHero(99999, 104, 0);  // sold nowhere
    EXPECT_TRUE(heroes->heroes().empty());
    EXPECT_EQ(items->itemCount(6102), 9);
    // Four purchases fail but only two notices appear: the one short of meat and the goods sold
    // nowhere add none.
    EXPECT_EQ(events.named("Notice"),
              (Lines{"Notice diam_not_enough 0", "Notice Not enough souls 0"}));
    expectNothingSent();
}

TEST_F(HeroRequestsTest, TheShopOffersAHeroByScoreInstanceAndLobby) {
    EXPECT_TRUE(heroes->canBuyHero(101));
    EXPECT_FALSE(heroes->canBuyHero(104)) << "not in the hero shop";
    setLobbyLevel(5);
    EXPECT_FALSE(heroes->canBuyHero(103)) << "a score of 0 is below 1000";
    // Exactly 1000 is enough, so the score limit is inclusive.
    state->record().setI32At(PlayerRecord::kScore, 1000);
    EXPECT_TRUE(heroes->canBuyHero(103));
    InstanceData stages;  // the progress counts stages from 1: the shop's stage 40 is the 40th
    InstanceRow stage;
    for (stage.id = 1; stage.id <= 40; ++stage.id) stages.addRow(stage);
    deliver({instanceDataMessage({{40, 2, 0, 0, 0}})});
    EXPECT_FALSE(heroes->canBuyHero(103)) << "its instance is not done";
    deliver({instanceInfoMessage({40, 3, 0, 0, 0})});
    // With stage 40 now reported as 3 instead of 2, the instance no longer stands in the way, and
    // the lobby is the only ground left for refusing.
    setLobbyLevel(4);
    EXPECT_FALSE(heroes->canBuyHero(103)) << "the lobby is below 5";
}

TEST_F(HeroRequestsTest, ALobbyNoticeWithAnotherPlaceholderIsShownAsItStands) {
    sandbox.bundle().write("data/config/string/heroes.xml",
                           "<strings><string name='hero_notice_altar' value='Stars %s %n'/>"
                           "</strings>");
    // The shared table still holds the texts read earlier, so it is cleared and loaded again to
    // take in the rewritten file.
    StringTable::shared().clear();
    StringTable::shared().load();
    held(101, 2, 6);
    setLobbyLevel(5);
    // In a printf-style call %s would read and %n would write through an argument that was never
    // passed. The text must therefore reach the notice unformatted when its placeholder is not the
    // expected one.
    EXPECT_EQ(heroes->upgradeStar(101), 0);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice Stars %s %n 0"}) << "never a format";
}

TEST_F(HeroRequestsTest, AHeroRequestTheSessionCannotSendAsksForAResync) {
    held(101, 1, 1).energy = 1;
    server.dropClient();
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    frames->step();
    // The gold relive is free at lobby 1, so payment cannot stop it and the failed send is the
    // only thing that goes wrong.
    setLobbyLevel(1);
    heroes->reliveAll(101, false);
    EXPECT_EQ(heroes->findHero(101)->energy, 4) << "the heroes change at once";
    // The energy was filled for a request the server never received, so the two sides differ until
    // a synchronisation settles it.
    EXPECT_TRUE(state->resyncPending()) << "and the next synchronisation brings the server's";
}

}  // namespace
