/*
 * Drives SoldierUpManager through a small village: tests deliver a server research message, start
 * or finish a research, move the clock and then check levels, gold, posted events and the bytes
 * sent to the server. The fixture loads the soldier and research tables before it makes the
 * manager. Time has two parts that tests move separately: advance() moves the clock that remaining
 * time is measured by, and second() runs the frame on which an expired research is noticed.
 * Requests are decoded by readResearch, which gives the fixed fields names and gathers the rest as
 * a list.
 */
#include "game/data/SoldierUpManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/data/SoldierData.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "tests/game/data/WorkshopVillage.h"
#include "tests/support/Traps.h"

namespace {

using Lines = std::vector<std::string>;

// A research request as the server reads it: building, soldier type, then the u32 fields.
struct ResearchRequest {
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t building = 0;
    int16_t type = 0;
    // In a start request these come as pairs of storage building and gold taken from it; an end
    // request carries two numbers instead.
    std::vector<uint32_t> rest;
};

// The fixed part ends at byte 14, because the type takes only two bytes at 12. A 22-byte request
// therefore leaves two values in rest, and a 14-byte one leaves none.
ResearchRequest readResearch(const Bytes& bytes) {
    NetReader r(bytes.data(), bytes.size());
    ResearchRequest out;
    r.u32At(0, out.id);
    r.u32At(4, out.size);
    r.u32At(8, out.building);
    r.i16At(12, out.type);
    for (size_t at = 14; at + 4 <= bytes.size(); at += 4) {
        uint32_t v = 0;
        r.u32At(at, v);
        out.rest.push_back(v);
    }
    return out;
}

// The workshop village with the soldier and research tables of tests/fixtures/village: type 0
// reaches level 2 in 0 s for 100 gold and level 3 in 3600 s for 200; type 1 reaches level 2 in
// 60 s for nothing; type 2 reaches level 2 for 5000 gold. Armory 70 stands at level 2.
class SoldierResearchTest : public WorkshopVillage {
protected:
    static constexpr int32_t kLab = 60;

    // The base village comes first because the armory is put into its state. TearDown undoes the
    // steps in reverse, so the manager goes before the tables and the village.
    void SetUp() override {
        WorkshopVillage::SetUp();
        soldiers.emplace();
        soldiers->load();
        research.emplace();
        research->load();
        manager.emplace();
        state->buildings()[70] = building(70, PlayerState::kArmory, 2);
    }
    void TearDown() override {
        manager.reset();
        research.reset();
        soldiers.reset();
        WorkshopVillage::TearDown();
    }

    // Builds the research building: its construction ends and it stands at level 1.
    void buildLab() {
        // Placed at level 0 and raised by finishUpgrade, not written in at level 1, since the
        // manager is expected to learn of the building from the finished construction.
        state->buildings()[kLab] = building(kLab, PlayerState::kResearchLab, 0);
        state->finishUpgrade(*state->findBuilding(kLab), localNow);
    }

    // Lays out the server's message: start time at 8, researched type at 12 (-1 for none), then
    // one 16-bit level per type from 14, so type 1 is at 16. A level of 0 means that nothing is
    // stored for the type.
    static Bytes researchInfo(const tagDWORDTime& start, int16_t researching,
                              const std::vector<int16_t>& levels) {
        NetWriter w("NET_SIS_send_privates_research_info", SoldierUpManager::kInfoBytes);
        w.u32At(8, start.value());
        w.i16At(12, researching);
        for (size_t i = 0; i < levels.size(); ++i) w.i16At(14 + 2 * i, levels[i]);
        return w.bytes();
    }

    // Runs the frame of one second, on which the research timer fires.
    void second() { frames->stepBy(1.0f); }

    // Held as optionals so that SetUp and TearDown decide when each one is made and destroyed, not
    // the fixture's own constructor and destructor.
    std::optional<SoldierData> soldiers;
    std::optional<UpgradeSoldierData> research;
    std::optional<SoldierUpManager> manager;
};

// Levels index the array directly, so levels[3] holds what reaching level 3 takes. levelCount is
// the highest level, not a count of researches: type 0 has 3 with two researches.
TEST_F(SoldierResearchTest, TheTableKeepsLevelsOneToNinePerZeroBasedType) {
    const UpgradeSoldierType* first = research->find(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelCount, 3);
    EXPECT_EQ(research->levelCost(0, 3), 200);
    EXPECT_EQ(research->uplevelTime(0, 3), 3600);
    EXPECT_EQ(first->levels[3].research_level, 2);
    EXPECT_EQ(research->find(2)->levelCount, 2) << "rows of level 0 and 10 are skipped";
    EXPECT_EQ(research->find(3), nullptr);
}

using SoldierResearchDeathTest = SoldierResearchTest;

// Level 1 is where a type starts, so it has no cost; level 4 is past the last level of type 0, and
// type 7 has no rows. Callers must check the range before they ask.
TEST_F(SoldierResearchDeathTest, AskingALevelNoResearchReachesTraps) {
    EXPECT_TRAPS(research->levelCost(0, 1));
    EXPECT_TRAPS(research->uplevelTime(0, 4));
    EXPECT_TRAPS(research->levelCost(7, 2));
}

TEST_F(SoldierResearchTest, TheResearchMessageSetsLevelsLabAndUnlockedTypes) {
    buildLab();
    // Twelve levels, of which only types 1 and 11 are not zero, hence the two stored entries
    // expected below.
    deliver({researchInfo(localNow, -1, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9})});
    EXPECT_TRUE(manager->loaded());
    EXPECT_EQ(manager->soldierLevel(0), 1) << "an unstored type is at level 1";
    EXPECT_EQ(manager->soldierLevel(1), 3);
    EXPECT_EQ(manager->soldierLevel(11), 9);
    EXPECT_EQ(manager->levels().size(), 2u);
    EXPECT_EQ(manager->researching(), -1);
    EXPECT_EQ(manager->labId(), kLab);
    EXPECT_EQ(manager->maxUnlockedType(), 2) << "armory level 2 unlocks types 0 to 2";

    // An armory reaching level 3 unlocks type 3; with no armory of a level, level 1 counts.
    events.clear();
    state->findBuilding(70)->level = 2;
    state->finishUpgrade(*state->findBuilding(70), localNow);
    EXPECT_EQ(manager->maxUnlockedType(), 3);
    EXPECT_EQ(events.named("ResearchChanged").size(), 1u);
    state->findBuilding(70)->level = 0;
    deliver({researchInfo(localNow, -1, {})});
    EXPECT_EQ(manager->maxUnlockedType(), 1);
}

TEST_F(SoldierResearchTest, AShortResearchMessageIsDropped) {
    Bytes shortMessage = researchInfo(localNow, 0, {2});
    shortMessage.resize(SoldierUpManager::kInfoBytes - 2);
    // The size in the header is changed to match the cut, so that the message is refused for its
    // length and not for a header that disagrees. Only the lowest byte is written, which relies on
    // the other size bytes staying the same.
    shortMessage[4] = static_cast<uint8_t>(shortMessage.size());
    deliver({shortMessage});
    EXPECT_FALSE(manager->loaded());
    EXPECT_EQ(manager->researching(), -1);
}

TEST_F(SoldierResearchTest, AZeroSecondResearchEndsOnTheNextTickInOrder) {
    buildLab();
    deliver({researchInfo(tagDWORDTime(), -1, {})});
    events.clear();
    mark();
    // Gold is taken and the type marked as running at once, 800 - 100 = 700. Even at 0 s the
    // research does not end inside start(); that is left to the timer.
    manager->start(0, kLab);
    EXPECT_EQ(resources->gold(), 700);
    EXPECT_EQ(manager->researching(), 0);
    EXPECT_EQ(manager->startTime(), localNow);
    EXPECT_EQ(events.named("ResearchStarted"), Lines{"ResearchStarted 0"});

    second();
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    const ResearchRequest started = readResearch(requests[0]);
    EXPECT_EQ(started.id, idOf("NET_SIC_uplevel_privates_research"));
    EXPECT_EQ(started.size, 22u);
    EXPECT_EQ(started.building, static_cast<uint32_t>(kLab));
    EXPECT_EQ(started.type, 0);
    EXPECT_EQ(started.rest, (std::vector<uint32_t>{3, 100})) << "the gold storage's pair";

    const ResearchRequest ended = readResearch(requests[1]);
    EXPECT_EQ(ended.id, idOf("NET_SIC_uplevel_privates_research_end"));
    EXPECT_EQ(ended.size, 22u);
    EXPECT_EQ(ended.building, static_cast<uint32_t>(kLab));
    EXPECT_EQ(ended.type, 0);
    // An end reached by waiting carries two zeros; one bought with diamonds carries 1 and 1, as
    // the finish-now test shows.
    EXPECT_EQ(ended.rest, (std::vector<uint32_t>{0, 0}));

    EXPECT_EQ(manager->soldierLevel(0), 2);
    EXPECT_EQ(manager->researching(), -1);
    EXPECT_EQ(manager->startTime(), tagDWORDTime());
    Lines order;
    // Only these three families of events are compared, so others may come in between.
    // ResearchDone must come before the menu refresh and the soldier update.
    for (const std::string& line : events.lines())
        if (line.rfind("Research", 0) == 0 || line.rfind("MenuRefresh", 0) == 0 ||
            line.rfind("Soldiers", 0) == 0)
            order.push_back(line);
    EXPECT_EQ(order, (Lines{"ResearchStarted 0", "ResearchDone 0", "MenuRefresh 60",
                            "SoldiersChanged"}));
}

TEST_F(SoldierResearchTest, WithoutAResearchBuildingNothingEndsUntilOneReachesLevelOne) {
    deliver({researchInfo(tagDWORDTime(), -1, {})});
    ASSERT_EQ(manager->labId(), -1);
    manager->start(1, kLab);
    // Twice the 60 s that type 1 needs, so only the absent building holds the end back. The
    // remaining time stops at 0 and does not turn negative.
    advance(120);
    second();
    second();
    EXPECT_EQ(manager->researching(), 1) << "no research building: the research waits";
    EXPECT_EQ(manager->remainingSeconds(), 0);

    events.clear();
    buildLab();
    EXPECT_EQ(manager->labId(), kLab);
    EXPECT_EQ(events.named("ResearchChanged").size(), 1u);
    second();
    EXPECT_EQ(manager->researching(), -1);
    EXPECT_EQ(manager->soldierLevel(1), 2);
}

TEST_F(SoldierResearchTest, ResearchWaitsForTheServerClock) {
    buildLab();
    deliver({researchInfo(tagDWORDTime(), -1, {0, 1})});
    manager->start(1, kLab);
    // One second short of the 60 s. The frame run by second() does not move this clock, so 1 s is
    // still left after it.
    advance(59);
    second();
    EXPECT_EQ(manager->remainingSeconds(), 1);
    EXPECT_EQ(manager->researching(), 1);
    advance(1);
    second();
    EXPECT_EQ(manager->researching(), -1);
}

TEST_F(SoldierResearchTest, FinishNowWithOneSecondLeftCostsOneDiamond) {
    buildLab();
    deliver({researchInfo(tagDWORDTime(), -1, {2})});
    manager->start(0, kLab);
    advance(3599);
    mark();
    // The second argument is the player's answer and the third the job it concerns. Both must fit:
    // this one is a refusal of the right job, the next a consent to another.
    GameEventBus::instance()->post(FinishNowResultEvent(0, 0, SoldierUpManager::kFinishNowJob));
    GameEventBus::instance()->post(FinishNowResultEvent(0, 1, 6));
    EXPECT_EQ(manager->researching(), 0) << "declined, or another job";
    // By the formula 1 s would cost 1 * 5 / 100 = 0.05, which rounds down to 0, so the price has a
    // floor of 1.
    EXPECT_EQ(manager->finishNowPrice(), 1);

    GameEventBus::instance()->post(FinishNowResultEvent(0, 1, SoldierUpManager::kFinishNowJob));
    EXPECT_EQ(state->record().diamonds(), 99);
    EXPECT_EQ(manager->soldierLevel(0), 3);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    const ResearchRequest ended = readResearch(requests[0]);
    EXPECT_EQ(ended.id, idOf("NET_SIC_uplevel_privates_research_end"));
    EXPECT_EQ(ended.rest, (std::vector<uint32_t>{1, 1}));
}

TEST_F(SoldierResearchTest, APlayerWhoCannotPayFinishNowKeepsTheResearchRunning) {
    buildLab();
    deliver({researchInfo(tagDWORDTime(), -1, {2})});
    manager->start(0, kLab);
    // 3600^0.85 is about 1054, and 1054 * 5 / 100 = 52.7 is cut to 52, far above the 3 diamonds
    // set below.
    EXPECT_EQ(manager->finishNowPrice(), 52) << "3600^0.85 * 5 / 100";
    state->record().setI32At(PlayerRecord::kDiamonds, 3);
    events.clear();
    mark();
    GameEventBus::instance()->post(FinishNowResultEvent(0, 1, SoldierUpManager::kFinishNowJob));
    EXPECT_EQ(manager->researching(), 0);
    EXPECT_EQ(state->record().diamonds(), 3);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice diam_not_enough 0"});
    expectNothingSent();
}

TEST_F(SoldierResearchTest, AResearchThatCannotStartPaysAndSendsNothing) {
    buildLab();
    deliver({researchInfo(tagDWORDTime(), -1, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    struct Case {
        int32_t type;
        const char* why;
    };
    const Case cases[] = {
        {1, "type 1 stands at its last level"},
        {5, "type 5 has no rows"},
        {2, "5000 gold is more than the storages hold"},
    };
    mark();
    for (const Case& c : cases) {
        manager->start(c.type, kLab);
        EXPECT_EQ(manager->researching(), -1) << c.why;
        EXPECT_EQ(resources->gold(), 800) << c.why;
    }
    // One notice for three refusals: only the lack of gold is told to the player, while a type at
    // its last level or without rows is passed over silently.
    EXPECT_EQ(events.named("Notice"), Lines{"Notice gold_not_enough 0"});
    expectNothingSent();
}

TEST_F(SoldierResearchTest, AStartWhileAResearchRunsIsIgnored) {
    buildLab();
    deliver({researchInfo(tagDWORDTime(), -1, {2})});
    manager->start(0, kLab);
    manager->start(1, kLab);
    EXPECT_EQ(manager->researching(), 0);
    // 800 - 200 for type 0. Type 1 costs nothing, so it is the running type above that shows the
    // second start was ignored.
    EXPECT_EQ(resources->gold(), 600);
}

TEST_F(SoldierResearchTest, APaidResearchWithoutStoragePairsIsSentBare) {
    buildLab();
    deliver({researchInfo(tagDWORDTime(), -1, {})});
    // Building 3 is the gold storage. With it gone no pair can be written, but type 1 costs 0 gold
    // and can still start, here through the event and not a direct call.
    state->buildings().erase(3);
    resources->recomputeGold();
    mark();
    GameEventBus::instance()->post(doUpgradeSoldierEvent(1, kLab));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 14u);
    EXPECT_EQ(readResearch(requests[0]).type, 1);
    EXPECT_EQ(manager->researching(), 1);
}

TEST_F(SoldierResearchTest, AServerResearchOutsideTheTableNeverEnds) {
    buildLab();
    // Type 1 already stands at its last level, 2, so the table has no time for level 3. The
    // manager must live with that: it reports 0 s left, sends no end and does not trap.
    deliver({researchInfo(localNow, 1, {0, 2})});
    advance(3600);
    mark();
    second();
    second();
    EXPECT_EQ(manager->researching(), 1);
    EXPECT_EQ(manager->remainingSeconds(), 0);
    expectNothingSent();
}

}  // namespace
