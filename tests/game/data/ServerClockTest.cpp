/*
 * Checks the clock that carries the server's time forward and the seeded random generator. The
 * clock tests replace the local time sources with lambdas, so elapsed time is set by hand and not
 * waited for; passing nullptr brings the system source back. The generator tests fix the exact
 * sequence, draw count and state that follow from a seed.
 */
#include "game/data/ServerClock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "game/data/RandomGenerator.h"

namespace {

TEST(ServerClock, AnswersTheLocalTimeUntilSetThenTheServerTimeAdvancedLocally) {
    ServerClock clock;
    tagDWORDTime local(2013, 1, 31, 23, 59, 0);
    // Captured by reference, so each later change to local moves the clock's local time.
    clock.setLocalClock([&] { return local; });
    EXPECT_FALSE(clock.synchronised());
    EXPECT_EQ(clock.now(), local);

    clock.set(tagDWORDTime(2013, 6, 30, 23, 59, 50));
    EXPECT_TRUE(clock.synchronised());
    EXPECT_EQ(clock.localTime(), local);
    EXPECT_EQ(clock.now(), tagDWORDTime(2013, 6, 30, 23, 59, 50));

    // Fifteen local seconds after set(), 23:59:50 on 30 June becomes 00:00:05 on 1 July.
    tagDWORDTime::addSeconds(local, local, 15);
    EXPECT_EQ(clock.now(), tagDWORDTime(2013, 7, 1, 0, 0, 5)) << "crosses the month end";

    // Local time now lies before the moment of set(); the negative difference counts as zero,
    // leaving the time that was set.
    local = tagDWORDTime(2013, 1, 1, 0, 0, 0);
    EXPECT_EQ(clock.now(), tagDWORDTime(2013, 6, 30, 23, 59, 50))
        << "a local clock set back adds nothing";
}

TEST(ServerClock, AnEmptyLocalClockRestoresTheSystemClock) {
    ServerClock clock;
    clock.setLocalClock([] { return tagDWORDTime(2001, 1, 1, 0, 0, 0); });
    clock.setLocalClock(nullptr);
    EXPECT_GE(clock.now().year(), 13);
}

TEST(ServerClock, MillisecondsComeFromTheWallClockUnlessSet) {
    ServerClock clock;
    const auto wall = [] {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
    };
    const uint64_t before = wall();
    const uint64_t read = clock.localMilliseconds();
    EXPECT_GE(read, before);
    EXPECT_LE(read, wall());
    clock.setMillisecondClock([] { return uint64_t{1700000000123}; });
    EXPECT_EQ(clock.localMilliseconds(), 1700000000123u);
    clock.setMillisecondClock(nullptr);
    // The fixed value lies in November 2023, so on a machine dated later this fails if the
    // replaced clock is still in use.
    EXPECT_GE(clock.localMilliseconds(), before);
}

TEST(RandomGenerator, DrawsTheServersSequenceFromASeed) {
    RandomGenerator rng;
    rng.seed(12345);
    struct Case {
        int32_t a, b, expected;
    };
    // The order matters: each draw advances the state the next one starts from.
    const Case cases[] = {{0, 9, 7}, {1, 6, 4}, {10, 1000, 568}, {0, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(rng.next(c.a, c.b), c.expected) << c.a << ".." << c.b;
    EXPECT_EQ(rng.draws(), 4u);
    EXPECT_EQ(rng.state(), 229283573u);
    EXPECT_EQ(rng.kind(), 1u);

    rng.seed(0);
    EXPECT_EQ(rng.draws(), 0u) << "a new seed counts anew";
    // This range holds 2147483648 values, one more than int32_t can count.
    EXPECT_EQ(rng.next(0, 2147483647), 6172) << "the widest range does not overflow";
}

TEST(RandomGenerator, EqualOrInvertedBoundsAndNegativeBoundsDrawNothing) {
    RandomGenerator rng;
    rng.seed(99);
    struct Case {
        int32_t a, b, expected;
    };
    // Equal bounds answer that bound and inverted ones the first, so 8, 3 gives 8; a negative
    // bound gives 0, even for -4, -4.
    const Case cases[] = {{5, 5, 5}, {8, 3, 8}, {-1, 5, 0}, {2, -3, 0}, {-4, -4, 0}};
    for (const Case& c : cases) EXPECT_EQ(rng.next(c.a, c.b), c.expected) << c.a << ".." << c.b;
    EXPECT_EQ(rng.draws(), 0u);
    EXPECT_EQ(rng.state(), 99u);
}

}  // namespace
