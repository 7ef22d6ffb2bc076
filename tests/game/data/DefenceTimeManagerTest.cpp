/*
 * Checks the lifetime of a player's protection, from the record or a purchase to its end by time
 * or by an attack. login delivers a record with a start and a length, advance moves the time, and
 * second runs the frame on which the manager looks at it. A test therefore needs both calls, in
 * that order, to see an expiry.
 */
#include "game/data/DefenceTimeManager.h"

#include <gtest/gtest.h>

#include "tests/game/data/VillageTest.h"

namespace {

// The player record brings the protection; the timer runs on one-second frames against the
// server clock, which the test moves.
class ProtectionTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        clock->set(localNow);
    }

    void login(const tagDWORDTime& start, int32_t seconds) {
        PlayerRecord record;
        record.setTimeAt(PlayerRecord::kProtectStart, start);
        record.setI32At(PlayerRecord::kProtectSeconds, seconds);
        deliver({playerData(record, 1, 2)});
    }

    void second() { frames->stepBy(1.0f); }
};

// At 10 seconds the remaining time is 0 but start and duration still stand; only at 11, past the
// end, are they reset. active stays true even then, so it does not tell whether protection is
// running.
TEST_F(ProtectionTest, AProtectionEndingThisSecondIsClearedTheSecondAfter) {
    const tagDWORDTime start = localNow;
    login(start, 10);
    EXPECT_TRUE(defence->active());
    EXPECT_EQ(defence->secondsLeft(), 10);

    advance(10);
    second();
    EXPECT_EQ(defence->start(), start) << "the end is now: still protected";
    EXPECT_EQ(defence->duration(), 10);
    EXPECT_EQ(defence->secondsLeft(), 0);

    advance(1);
    second();
    EXPECT_EQ(defence->start(), tagDWORDTime());
    EXPECT_EQ(defence->duration(), 0);
    EXPECT_TRUE(defence->active());
}

// A default time means no start. The remaining time is then 0 for any duration, and the duration
// itself is left as delivered.
TEST_F(ProtectionTest, WithoutAStartNothingIsClearedWhateverTheDuration) {
    for (int32_t seconds : {0, 3600, -5}) {
        login(tagDWORDTime(), seconds);
        advance(7200);
        second();
        EXPECT_EQ(defence->duration(), seconds);
        EXPECT_EQ(defence->secondsLeft(), 0);
    }
}

TEST_F(ProtectionTest, ANegativeLengthIsNoProtection) {
    // The end lies 100 seconds before the start, so the next tick already clears it.
    login(localNow, -100);
    EXPECT_EQ(defence->secondsLeft(), 0);
    advance(1);
    second();
    EXPECT_EQ(defence->start(), tagDWORDTime());
}

TEST_F(ProtectionTest, ABoughtProtectionStartsNowAndNotesThePurchaseInTheRecord) {
    EXPECT_FALSE(defence->active()) << "nothing before the record or a purchase";
    login(tagDWORDTime(), 0);
    advance(30);
    defence->setBought(86400, 172800);
    EXPECT_EQ(defence->start(), localNow);
    EXPECT_EQ(defence->secondsLeft(), 86400);
    const PlayerRecord& record = state->record();
    EXPECT_EQ(record.timeAt(DefenceTimeManager::kShieldBoughtAt), localNow);
    EXPECT_EQ(record.i32At(DefenceTimeManager::kShieldCooldown), 172800);
}

TEST_F(ProtectionTest, AnAttackDuringTheProtectionEndsItAtTheNextRefresh) {
    login(localNow, 600);
    defence->clearIfLost();
    EXPECT_EQ(defence->secondsLeft(), 600);
    // The first clearIfLost changed nothing because this flag was zero. Once set, the call ends
    // the protection at once, without a tick, and resets the flag.
    defence->lostPending = 1;
    defence->clearIfLost();
    EXPECT_EQ(defence->secondsLeft(), 0);
    EXPECT_EQ(defence->duration(), 0);
    EXPECT_EQ(defence->lostPending, 0);
}

}  // namespace
