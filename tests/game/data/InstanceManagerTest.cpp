/*
 * Drives the instance manager with server messages, posted game events and a clock the tests move,
 * then checks stage progress, battles left and the events that come out. SetUp() loads the
 * campaign table before any instance data arrive, and login() then fills the player record and
 * delivers those data, which create the progress that later results change. Rows are shared with
 * the table by pointer, so a reload has to be followed by refreshRows().
 */
#include "game/data/InstanceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "game/data/InstanceData.h"
#include "game/data/InstanceEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/VillageTest.h"
#include "tools/loopback/LoopbackInstances.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The village with the campaign table of tests/fixtures/config: group 1 holds stages 1 to 3
// (stage 2 needs 1, stage 3 needs 2 or 1), group 2 needs two stars of group 1 and holds 4, 8
// and 1000; stage 6 is the hunt of lobby level 5, stage 7 a yinglingdian stage. The hunt opens
// on Mondays from 12 to 14 and Wednesdays from 20; the clock starts on Friday 2013-05-10 12:00.
class InstanceManagerTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        for (const char* file : {"InstanceGroupData.xml", "instanceData.xml", "meat_hill.xml",
                                 "open_meat_hill.xml", "open_yinglingdian.xml", "RandPlayer.xml"})
            fs::copy_file(fs::path(CONFIG_FIXTURE_DIR) / "config/table" / file,
                          sandbox.bundle().file("data/config/table") + "/" + file,
                          fs::copy_options::overwrite_existing);
        table.emplace();
        table->load();
        // The 5 matches the lobby level of the hunt on stage 6, which the hunt tests enter and
        // time.
        deliver({buildingList({building(1, 1, 5)})});
    }
    void TearDown() override {
        // Released before the base is torn down, the reverse of the order in SetUp().
        table.reset();
        VillageTest::TearDown();
    }

    // The instance data with so many battles used and the stages' progress.
    void login(int32_t battlesUsed, const std::vector<LoopbackStage>& stages) {
        // The record is filled before the message goes out because the manager works out the
        // battles left when the data arrive: 2 used of 5 leaves 3. With the refill time at the
        // present, no waiting time has built up yet.
        state->record().setI32At(PlayerRecord::kInstanceBattlesUsed, battlesUsed);
        state->record().setTimeAt(PlayerRecord::kInstanceRefillTime, localNow);
        deliver({instanceDataMessage(stages)});
    }
    int refillsSent() const {
        int sent = 0;
        for (const Bytes& request : server.requestsNamed("NET_SIC_update_inst_combat_num")) {
            // Message content starts at byte 8, so a request of 8 bytes carries none.
            EXPECT_EQ(request.size(), 8u);
            ++sent;
        }
        return sent;
    }
    // This and open() dereference progressOf() unchecked, so call them only after login() and only
    // with a tracked id; the pointer is null otherwise.
    int32_t stars(int32_t id) const { return instances->progressOf(id)->stars; }
    bool open(int32_t id) const { return instances->progressOf(id)->open; }

    std::optional<InstanceData> table;
};

TEST_F(InstanceManagerTest, TheInstanceDataTracksEveryCountedStageAndAppliesTheRecord) {
    // Set before login(), since the switches are taken from the record along with the instance
    // data. The contest switch is left alone and so reads as closed.
    state->record().setI32At(PlayerRecord::kMeatHillSwitch, 1);
    // An entry is id, stars, gold, wood and meat, as the checks on stage 1 below show.
    login(2, {{1, 2, 7, 8, 9}, {42, 3, 0, 0, 0}});
    EXPECT_TRUE(instances->loaded());
    EXPECT_EQ(instances->battleCount(), 3);
    EXPECT_TRUE(instances->roshanOpen());
    EXPECT_FALSE(instances->contestOpen());
    // The table has nine rows, ids 1 to 8 and 1000, so leaving out 1000 gives eight.
    EXPECT_EQ(instances->progress().size(), 8u) << "the rows of ids 1 to 9; 1000 is not tracked";
    const InstanceProgress* ford = instances->progressOf(1);
    EXPECT_EQ(ford->stars, 2);
    EXPECT_EQ(ford->gold, 7);
    EXPECT_EQ(ford->wood, 8);
    EXPECT_EQ(ford->meat, 9);
    EXPECT_TRUE(ford->synced);
    EXPECT_EQ(instances->progressOf(2)->gold, 11) << "unsent stages hold the row's loot";
    EXPECT_FALSE(instances->progressOf(2)->synced);
    EXPECT_EQ(instances->progressOf(42), nullptr) << "a stage the table lacks is skipped";
    EXPECT_EQ(events.named("InstanceData").size(), 1u);
}

TEST_F(InstanceManagerTest, InstanceDataThatDoesNotFitItsCountIsDropped) {
    Bytes negative = instanceDataMessage({});
    // The count sits in bytes 8 to 11, lowest byte first, so four 0xff bytes make it -1.
    negative[8] = 0xff, negative[9] = 0xff, negative[10] = 0xff, negative[11] = 0xff;
    Bytes short_ = instanceDataMessage({{1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}});
    short_[8] = 3;  // three entries said, two held
    Bytes headerOnly = instanceDataMessage({});
    headerOnly.resize(12);
    // Byte 4 is set to the new size along with the cut, so the message agrees with its own length
    // and only its content is too short.
    headerOnly[4] = 12;
    for (const Bytes& message : {negative, short_, headerOnly}) {
        deliver({message});
        EXPECT_FALSE(instances->loaded());
    }
    deliver({instanceInfoMessage({1, 3, 0, 0, 0})});
    EXPECT_EQ(instances->progressOf(1), nullptr) << "a result before the data is ignored";
    // Covers the three dropped messages and the early result together: none of them may announce
    // instance data.
    EXPECT_TRUE(events.named("InstanceData").empty());
}

TEST_F(InstanceManagerTest, ABattleStartsTheRefillClockAndHalfAnHourGivesItBack) {
    login(0, {});
    GameEventBus::instance()->post(InstanceBattleStartedEvent());
    // All 5 battles were left, so this start takes the first one and sets the refill time to now.
    // The refill is due 1800 seconds later, which is why 1799 gives nothing.
    EXPECT_EQ(instances->battleCount(), 4);
    EXPECT_EQ(instances->lastRefillTime(), localNow);
    advance(1799);
    instances->refillCheck();
    EXPECT_EQ(instances->battleCount(), 4);
    advance(1);
    instances->refillCheck();
    // The second check in the same second must neither add a battle nor send another request: the
    // first one moved the refill time to now and filled the count to 5.
    instances->refillCheck();
    EXPECT_EQ(instances->battleCount(), 5);
    EXPECT_EQ(instances->lastRefillTime(), localNow);
    requestsFrom(0, 1);
    EXPECT_EQ(refillsSent(), 1);
}

TEST_F(InstanceManagerTest, ABattleStartWithNoneLeftKeepsNone) {
    login(5, {});
    GameEventBus::instance()->post(InstanceBattleStartedEvent());
    // The count stops at 0. Had it gone to -1, the battle bought next would leave 0 instead of 1.
    EXPECT_EQ(instances->battleCount(), 0);
    GameEventBus::instance()->post(InstanceBattleBoughtEvent());
    EXPECT_EQ(instances->battleCount(), 1);
}

TEST_F(InstanceManagerTest, AThreeStarResultGivesTheBattleBackOnOrdinaryStagesOnly) {
    struct Case {
        int32_t used;
        LoopbackStage result;
        int32_t left;
    };
    // With 1 used, 4 are left, and three stars on stage 1 bring that back to 5. With 0 used, the
    // count is already 5 and must not become 6.
    const Case cases[] = {
        {1, {1, 3, 0, 0, 0}, 5}, {0, {1, 3, 0, 0, 0}, 5},  // full already
        {1, {1, 2, 0, 0, 0}, 4}, {1, {6, 3, 0, 0, 0}, 4},  // the hunt
        {1, {7, 3, 0, 0, 0}, 4},                           // yinglingdian
    };
    for (const Case& c : cases) {
        // Logging in again for each case sets the battles used afresh, so one case's refund does
        // not carry into the next.
        login(c.used, {});
        deliver({instanceInfoMessage(c.result)});
        EXPECT_EQ(instances->battleCount(), c.left) << c.result.id << " " << int(c.result.stars);
        EXPECT_EQ(stars(c.result.id), c.result.stars);
    }
}

TEST_F(InstanceManagerTest, EitherPreStageWithAStarOpensAStageAndStarsOpenGroups) {
    login(0, {});
    EXPECT_TRUE(open(1));
    EXPECT_FALSE(open(2));
    EXPECT_FALSE(open(3));
    EXPECT_TRUE(instances->groupOf(1)->open) << "opened by group 0";
    EXPECT_FALSE(instances->groupOf(2)->open);

    deliver({instanceInfoMessage({1, 2, 0, 0, 0})});
    EXPECT_TRUE(open(2));
    // One starred pre-stage is enough: stage 2, listed first, still has no stars here.
    EXPECT_TRUE(open(3)) << "its second pre-stage, 1, has stars";
    EXPECT_TRUE(instances->groupOf(2)->open) << "two stars in group 1";
    EXPECT_FALSE(instances->groupOf(1)->awardReached);
    deliver({instanceInfoMessage({2, 1, 0, 0, 0})});
    // Stars are summed over the group's stages: 2 from stage 1 and 1 from stage 2 make 3, which
    // reaches the award that 2 did not.
    EXPECT_EQ(instances->starSum(1), 3);
    EXPECT_TRUE(instances->groupOf(1)->awardReached);
}

TEST_F(InstanceManagerTest, GroupAwardsAreTakenInOrderAndBagTheirItems) {
    // Three stars on stage 1 alone reach group 1's award, so the refusal of group 2 below is about
    // order.
    login(0, {{1, 3, 0, 0, 0}});
    instances->claimGroupAward(2);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice group_reward_in_oder 0"});
    instances->claimGroupAward(1);
    EXPECT_EQ(events.named("GroupAward"), Lines{"GroupAward 1"});
    // Goes false when the claim is sent and true again when the answer comes, which keeps a second
    // claim from going out in between.
    EXPECT_FALSE(instances->awardPending());
    instances->claimGroupAward(1);
    EXPECT_EQ(events.named("GroupAward").size(), 1u) << "not while the award is out";

    const int32_t held = items->itemCount(6102);
    // The group paid is the one held as current before the message, and the id sent then replaces
    // it: 2 pays group 1, 9 pays group 2, and 12 finds group 9 without a row.
    deliver({wordMessage("NET_SIS_set_inst_group_award_id", 2)});
    EXPECT_EQ(items->itemCount(6102), held + 2);
    EXPECT_EQ(instances->awardGroupId(), 2);
    EXPECT_TRUE(instances->awardPending());
    EXPECT_EQ(events.named("GroupDetail"), Lines{"GroupDetail 1 1"});

    deliver({wordMessage("NET_SIS_set_inst_group_award_id", 9)});   // group 2: no items
    deliver({wordMessage("NET_SIS_set_inst_group_award_id", 12)});  // group 9 has no row
    EXPECT_EQ(instances->awardGroupId(), 12);
    EXPECT_EQ(items->itemCount(6102), held + 2);
}

TEST_F(InstanceManagerTest, StagesEnterOnlyWhenOpenAndOfferABattleWhenNoneIsLeft) {
    // All five battles are used. Stage 2 is closed and gives no event, and stage 1 is open and
    // offers a battle. The hunt on stage 6 answers that it is closed, so that check comes before
    // the one for battles left.
    login(5, {});
    instances->tryEnterStage(2, 0);
    instances->tryEnterStage(1, 0);
    instances->tryEnterStage(6, 1);
    EXPECT_EQ(events.named("TranscriptPrompt"), Lines{"TranscriptPrompt 1 0"});
    EXPECT_EQ(events.named("Notice"), Lines{"Notice roshan_warning 0"});
    // The hunt needs both steps: a battle to spend and the server's notice that it is open.
    GameEventBus::instance()->post(InstanceBattleBoughtEvent());
    deliver({wordMessage("NET_SIS_meat_hill_act_notify", 1)});
    instances->tryEnterStage(6, 1);
    EXPECT_EQ(events.named("TranscriptConfirm"), Lines{"TranscriptConfirm 6 1"});
}

TEST_F(InstanceManagerTest, TheHuntsMeatComesBackOnANewDateOnly) {
    // The 120 sent at login gives way to the full 500 as soon as a hunt date arrives that differs
    // from the one held, here none.
    login(0, {{6, 0, 0, 0, 120}});
    deliver({wordMessage("NET_SIS_syn_combat_meat_hill_time", localNow.value())});
    EXPECT_EQ(instances->progressOf(6)->meat, 500) << "the record held no date";
    // Lowers the meat to 80, so the next message, later on the same date, can show that it is not
    // refilled.
    GameEventBus::instance()->post(InstanceRecordValueEvent(6, 80));
    deliver({wordMessage("NET_SIS_syn_combat_meat_hill_time",
                         tagDWORDTime(2013, 5, 10, 20, 0, 0).value())});
    EXPECT_EQ(instances->progressOf(6)->meat, 80);
    deliver({wordMessage("NET_SIS_syn_combat_meat_hill_time",
                         tagDWORDTime(2013, 6, 10, 20, 0, 0).value())});
    EXPECT_EQ(instances->progressOf(6)->meat, 500) << "same day of the month, another month";
    EXPECT_EQ(events.named("MeatHill").size(), 3u);
    EXPECT_TRUE(instances->isFreshHunt()) << "closed";
    deliver({wordMessage("NET_SIS_meat_hill_act_notify", 1)});
    EXPECT_TRUE(instances->isFreshHunt()) << "open, last hunted on another date";
    // Brings the last hunt from June 10 back to the clock's own date, May 10, so an open hunt no
    // longer counts as fresh.
    deliver({wordMessage("NET_SIS_syn_combat_meat_hill_time", localNow.value())});
    EXPECT_FALSE(instances->isFreshHunt());
}

TEST_F(InstanceManagerTest, TheHuntCountdownLooksForTheNextWindow) {
    struct Case {
        tagDWORDTime now;
        bool open;
        int32_t seconds;
    };
    // The server's flag decides what is counted: the end of today's window when open, the next
    // start when closed. If flag and window disagree, the answer is -1. From Monday 15:00 to
    // Wednesday 20:00 is two days and five hours, 190800 seconds.
    const Case cases[] = {
        {{2013, 5, 10, 12, 0, 0}, false, 3 * 86400},             // Friday: Monday 12:00
        {{2013, 5, 10, 12, 0, 0}, true, -1},                     // no window today
        {{2013, 5, 13, 13, 0, 0}, true, 3600},                   // open: until the end
        {{2013, 5, 13, 15, 0, 0}, true, -1},                     // open, the end passed
        {{2013, 5, 13, 10, 0, 0}, false, 7200},                  // closed: until the start
        {{2013, 5, 13, 13, 0, 0}, false, -1},                    // closed inside the window
        {{2013, 5, 13, 15, 0, 0}, false, 2 * 86400 + 5 * 3600},  // after it: Wednesday 20:00
    };
    login(0, {});
    for (const Case& c : cases) {
        localNow = c.now;
        deliver({wordMessage("NET_SIS_meat_hill_act_notify", c.open ? 1 : 0)});
        EXPECT_EQ(instances->secondsToMeatHillChange(), c.seconds) << c.now.day() << c.open;
    }
    // The last case left the hunt closed, so the search for a next start runs over every weekday,
    // finds no usable row and has to end with -1.
    sandbox.bundle().write("data/config/table/open_meat_hill.xml", "<root><row id='9'/></root>");
    table->clear();
    table->load();
    EXPECT_EQ(instances->secondsToMeatHillChange(), -1) << "no window within a week";
}

}  // namespace

namespace {

// A reloaded table (a language switch reads every table again) leaves no stage or group on a
// row of the old one: each takes its new row, and one the new table lacks goes.
TEST_F(InstanceManagerTest, AfterTheTableIsReloadedEveryStageHoldsItsNewRow) {
    login(0, {{1, 2, 7, 8, 9}});
    sandbox.bundle().write("data/config/table/instanceData.xml", R"(<root>
  <row id="1" instance_group="1" title="Gué" glod="10"/>
  <row id="2" instance_group="1" title="Moulin" pre_id1="1" glod="11"/>
</root>)");
    // From here until refreshRows() the stages and groups still point to rows the table has
    // dropped, so nothing may read a row in between.
    table->clear();
    table->load();
    instances->refreshRows();
    const InstanceProgress* ford = instances->progressOf(1);
    ASSERT_NE(ford, nullptr);
    // Compares addresses, not content: a stage left on an old row would fail even if the texts
    // were equal.
    EXPECT_EQ(ford->row, table->findInstance(1));
    EXPECT_EQ(ford->row->title, "Gué");
    EXPECT_EQ(ford->stars, 2) << "the progress stays";
    EXPECT_EQ(instances->progressOf(3), nullptr) << "a stage the new table lacks";
    // Stage 2 stays open because its pre-stage 1 kept its two stars through the reload.
    EXPECT_TRUE(instances->isOpen(2));
    // The group file did not change, but clear() dropped its rows too, so the groups need their
    // pointers renewed just as the stages do.
    for (const auto& [id, group] : instances->groups()) EXPECT_EQ(group.row, table->findGroup(id));
}

}  // namespace
