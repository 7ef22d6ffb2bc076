/*
 * Feeds the hero manager with server messages and direct calls, then checks the heroes it holds,
 * the events it posts and the requests it sends. Most tests deliver a hero list first, because the
 * later messages and calls act on held heroes. mark() sets the point from which sent() and
 * expectNothingSent() look at requests. Timers need two moves: advance() shifts the clock, and
 * frames->step() lets the manager act on it.
 */
#include "game/data/HeroManager.h"

#include <gtest/gtest.h>

#include "game/foundation/NetWriter.h"
#include "tests/game/data/HeroVillage.h"
#include "tools/loopback/ServerFrame.h"

namespace {

using Lines = std::vector<std::string>;

class HeroManagerTest : public HeroVillage {};

TEST_F(HeroManagerTest, TheHeroListKeepsTheFirstRecordOfATypeAndDropsAListThatDoesNotFit) {
    tagHero first = hero(101, 2, 3);
    // Distinct values in these fields make the whole-record comparison below fail if one is read
    // from a wrong offset or width.
    first.post = 50;
    first.skill = 190401;
    first.yellowHitPoints = -1;
    // Three records arrive for two types. The later 101, with quality 4 and star level 9, is
    // dropped, so two heroes remain.
    deliver({heroList({first, hero(102, 1, 1), hero(101, 4, 9)})});
    EXPECT_TRUE(heroes->heroesLoaded());
    ASSERT_EQ(heroes->heroes().size(), 2u);
    ASSERT_NE(heroes->findHero(101), nullptr);
    EXPECT_EQ(*heroes->findHero(101), first) << "every field, the first record of the type";

    // The count at offset 12 announces two records, but only one fits after the first 16 bytes.
    // Trusting the count would read past the end.
    NetWriter counted("NET_SIS_send_hero_info", 16 + tagHero::kBytes);
    counted.i32At(12, 2);
    NetWriter negative("NET_SIS_send_hero_info", 16);
    // Taken as unsigned, -1 would become a huge count.
    negative.i32At(12, -1);
    deliver({counted.bytes(), negative.bytes()});
    EXPECT_EQ(heroes->heroes().size(), 2u) << "misfits change nothing";
    EXPECT_EQ(heroes->findHero(103), nullptr);
}

TEST_F(HeroManagerTest, AddedHeroesTakeTheDefaultsOrTheirFieldsAndNeverReplaceOne) {
    heroes->addHero(101);
    // Read only until the next hero is added; after that the test looks the hero up again instead
    // of relying on this address.
    const tagHero& made = *heroes->findHero(101);
    EXPECT_EQ(made, tagHero::make(101));
    EXPECT_EQ(made.quality, 1);
    EXPECT_EQ(made.starLevel, 1);
    EXPECT_EQ(made.post, -1);
    EXPECT_EQ(made.skill, -1);
    EXPECT_EQ(made.energy, 4);
    // Type 101 is held already, so quality 3, star level 7 and skill 12 must not reach it.
    heroes->addHeroWithSkill(101, 3, 7, 12, true);
    EXPECT_EQ(*heroes->findHero(101), tagHero::make(101)) << "a held type is kept";
    heroes->addHeroWithSkill(102, 2, 4, 555, true);
    heroes->addHeroWith(103, 3, 6, false);
    EXPECT_EQ(heroes->findHero(102)->skill, 555);
    EXPECT_EQ(heroes->findHero(102)->elite, 1);
    EXPECT_EQ(heroes->findHero(103)->starLevel, 6);
    EXPECT_EQ(heroes->findHero(103)->skill, -1);
    EXPECT_EQ(heroes->maxStarLevel(), 6);
    EXPECT_EQ(heroes->heroTypeAtStarLevel(4), 102);
    // Hero 103 is the only one of quality 3 and is not elite, so asking with 0 finds it and asking
    // with 1 does not.
    EXPECT_TRUE(heroes->anyHeroAtQuality(3, 0));
    EXPECT_FALSE(heroes->anyHeroAtQuality(3, 1));
}

}  // namespace

namespace {

class HeroTimersTest : public HeroVillage {};

TEST_F(HeroTimersTest, AReviveEndsWhenItsTimeIsUpAndATimerWithoutDurationNeverDoes) {
    const tagDWORDTime start = localNow;
    tagHero resting = hero(101, 1, 1);
    resting.reviveStart = start;
    resting.reviveSeconds = 60;
    tagHero stuck = hero(102, 1, 1);
    // reviveSeconds stays 0, so this timer has a start but no end. Treating start plus 0 as the
    // end would fire it on the first step.
    stuck.reviveStart = start;
    deliver({heroList({resting, stuck})});
    mark();
    advance(15);
    const HeroManager::ReviveProgress progress = heroes->reviveProgress(101);
    // After 15 of 60 seconds 45 are left, and part is the share still to run: 45 / 60 = 0.75.
    EXPECT_EQ(progress.left, 45);
    EXPECT_FLOAT_EQ(progress.part, 0.75f);
    for (int32_t idle : {102, 103}) {  // no duration; not held
        EXPECT_EQ(heroes->reviveProgress(idle).left, 0) << idle;
        EXPECT_EQ(heroes->reviveProgress(idle).part, 0.0f) << idle;
    }
    // The clock now stands at second 59, one short of the end, so this step must leave the timer
    // running.
    advance(44);
    frames->step();
    EXPECT_EQ(heroes->findHero(101)->reviveSeconds, 60);
    // The 60 seconds run out during the pause. The end is held back, not lost: the first step
    // after the pause handles it.
    heroes->setTimersPaused(true);
    advance(1);
    frames->step();
    EXPECT_EQ(heroes->findHero(101)->reviveSeconds, 60) << "paused off the village";
    heroes->setTimersPaused(false);
    frames->step();
    EXPECT_EQ(heroes->findHero(101)->reviveStart, tagDWORDTime());
    EXPECT_EQ(heroes->findHero(101)->reviveSeconds, 0);
    EXPECT_EQ(heroes->findHero(102)->reviveStart, start) << "duration 0: never fires";
    EXPECT_EQ(events.named("HeroState"), Lines{"HeroState 101"});
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_hero_revive"));
    ASSERT_EQ(requests[0].size(), 30u);
    EXPECT_EQ(fields(requests[0]).second, (std::vector<uint32_t>{101, 0, 0, 0, 0}));
    mark();
    // Ten more minutes send nothing: the timer of 101 was cleared when it fired, and 102 still has
    // no end.
    advance(600);
    frames->step();
    expectNothingSent();
}

TEST_F(HeroTimersTest, EnergyRecoversByOneUpToFour) {
    tagHero tired = hero(101, 1, 1);
    tired.energy = 3;
    tagHero drained = hero(102, 1, 1);
    // -2 must end at 0 and not at -1, so one step of recovery also lifts a negative energy to the
    // lower bound.
    drained.energy = -2;
    deliver({heroList({tired, drained, hero(103, 1, 1)})});
    deliver({ServerFrame::message("NET_SIS_hero_recover_energy", 8)});
    EXPECT_EQ(heroes->findHero(101)->energy, 4);
    EXPECT_EQ(heroes->findHero(102)->energy, 0);
    EXPECT_EQ(heroes->findHero(103)->energy, 4);
    // Hero 103 was full and keeps its 4, yet its event is posted too.
    EXPECT_EQ(events.named("HeroState"),
              (Lines{"HeroState 101", "HeroState 102", "HeroState 103"}));
}

// A battle's energy change: a sum up to 3 stays, a larger one fills the hero (4), a negative
// one empties it; each change is posted twice, a hero not held changes nothing.
TEST_F(HeroTimersTest, BattleEnergyKeepsThreeFillsAboveAndNeverGoesBelowZero) {
    struct Case {
        int16_t energy;
        int32_t delta;
        int16_t after;
    };
    // Traced: 2 + 3 = 5 is above 3 and becomes 4, 2 + 1 = 3 stays 3, and 1 - 3 = -2 is raised to
    // 0.
    const Case cases[] = {{4, -1, 3}, {2, 3, 4}, {0, -1, 0}, {1, -3, 0}, {4, 0, 4}, {2, 1, 3}};
    for (const Case& c : cases) {
        tagHero h = hero(101, 1, 1);
        h.energy = c.energy;
        // A delivered list replaces the held heroes, so each case starts from its own energy and
        // not from the previous result. Its events are cleared before the call under test.
        deliver({heroList({h})});
        events.clear();
        heroes->addEnergy(101, c.delta);
        EXPECT_EQ(heroes->findHero(101)->energy, c.after) << c.energy << " " << c.delta;
        EXPECT_EQ(events.lines(), (Lines{"HeroState 101", "HeroCooldown"}));
    }
    events.clear();
    heroes->addEnergy(999, -1);
    EXPECT_TRUE(events.lines().empty());
}

TEST_F(HeroTimersTest, MessagesNamingAHeroNotHeldChangeNoHero) {
    deliver({heroList({hero(101, 1, 7)})});
    const tagHero before = *heroes->findHero(101);
    auto reset = [](uint32_t type, uint32_t skill, uint32_t error) {
        NetWriter w("NET_SIS_hero_reset_skill", 20);
        w.u32At(8, type);
        w.u32At(12, skill);
        w.u32At(16, error);
        return w.bytes();
    };
    NetWriter yellow("NET_SIS_hero_up_yellow", 32);
    yellow.u32At(8, 555);
    yellow.u32At(12, 3);
    yellow.u32At(28, 1);
    // None of the three may alter hero 101: two name hero 555, and the reset for 101 carries error
    // 2. Only that refused reset leads to a notice.
    deliver({reset(555, 9, 0), reset(101, 9, 2), yellow.bytes()});
    EXPECT_EQ(*heroes->findHero(101), before);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice reset_skill_error 0"});
    EXPECT_TRUE(events.named("SkillReset").empty());
    deliver({reset(101, 9, 0)});
    EXPECT_EQ(heroes->findHero(101)->skill, 9);
    EXPECT_EQ(events.named("SkillReset"), Lines{"SkillReset 101"});

    HeroManager::SettledEntry entry{};
    // The type is stored low byte first: 0x2B + 0x02 * 256 = 43 + 512 = 555.
    entry[0] = 0x2B;  // hero 555
    entry[1] = 0x02;
    heroes->applySettlement(entry);
    EXPECT_EQ(heroes->heroes().size(), 1u);
}

TEST_F(HeroTimersTest, CancellingADefenceFreesTheHeroAndItsPost) {
    tagHero guard = hero(101, 1, 1);
    guard.post = 50;
    guard.assignment = 1;
    tagHero dispatched = hero(102, 1, 1);
    dispatched.assignment = 2;  // dispatched without a post: nothing to cancel
    deliver({heroList({guard, dispatched})});
    mark();
    // Both cancels run before the requests are read, so the single request also proves that the
    // call for 102 sent none.
    heroes->cancelDefend(102);
    heroes->cancelDefend(101);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_hero_cancel_defend"));
    ASSERT_EQ(requests[0].size(), 14u);
    // The request names the post, so the post has to be read before it is reset to -1.
    EXPECT_EQ(fields(requests[0]).second, std::vector<uint32_t>{50}) << "its post";
    EXPECT_EQ(heroes->findHero(101)->post, -1);
    EXPECT_EQ(heroes->findHero(101)->assignment, 0);
    EXPECT_EQ(events.named("DefenceSlot"), Lines{"DefenceSlot 101 0 1"});
    EXPECT_EQ(events.named("DefenceHero"), Lines{"DefenceHero 50 -1"});
}

}  // namespace
