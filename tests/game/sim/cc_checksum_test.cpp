/*
 * Checks the exact integer results of the simulation's basics: the state checksum and what a world
 * feeds into it, wrapping arithmetic, the random generator and the direction table. Where a
 * standard exists, results are held against its known values, and the checksum also against a
 * plain bitwise one. Whole worlds are compared through their checksums, in one test over many
 * steps.
 */
#include "game/sim/cc_checksum.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "game/sim/cc_directions.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_random.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;

TEST(StateChecksum, IsTheStandardCrc32) {
    cc_checksum_impl empty;
    EXPECT_EQ(0u, empty.value());

    cc_checksum_impl sum;
    sum.process_bytes("1234", 4);
    sum.process_bytes("56789", 5);
    // A length of zero or below feeds nothing, so the text does not matter.
    sum.process_bytes("ignored", 0);
    sum.process_bytes("ignored", -3);
    EXPECT_EQ(0xCBF43926u, sum.value());
}

TEST(StateChecksum, AnySplitOfTheInputGivesTheBitwiseCrc) {
    // Long enough for several gathered runs and folds of every length and offset.
    constexpr int32_t kLength = 20011;
    std::vector<unsigned char> bytes(kLength);
    uint32_t seed = 12345;
    for (auto& byte : bytes) byte = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
    // The reference works bit by bit: it starts with all bits set, shifts right with the reflected
    // polynomial and inverts at the end.
    uint32_t reference = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        reference ^= byte;
        for (int bit = 0; bit < 8; ++bit) reference = (reference >> 1) ^ ((reference & 1u) ? 0xEDB88320u : 0u);
    }
    reference = ~reference;

    // The sizes lie around 8, 64 and 2048, with odd ones among them so that calls start at
    // shifting offsets; the last feeds everything in one call.
    for (int32_t chunk : {1, 3, 7, 8, 9, 61, 64, 79, 1000, 2047, 2048, 4097, kLength}) {
        cc_checksum_impl sum;
        for (int32_t at = 0; at < kLength; at += chunk) {
            sum.process_bytes(bytes.data() + at, std::min(chunk, kLength - at));
            if (at % 7 == 0) sum.value();  // asking on the way changes nothing
        }
        EXPECT_EQ(reference, sum.value()) << "chunks of " << chunk;
    }
}

TEST(StateChecksum, FeedsIntegersLittleEndianAndBooleansAsOneByte) {
    recording_checksum sum;
    feed_i32(sum, -2);
    feed_u32(sum, 0x01020304u);
    feed_bool(sum, true);
    feed_bool(sum, false);
    EXPECT_EQ((std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 1, 0}), sum.fed);
}

TEST(StateChecksum, AnEmptyWorldAfterAResetFeedsNineZeroBytes) {
    sim_test_world world;
    // The steps and the draw move the world away from its initial state, so the zeros below show
    // that reset clears it.
    for (int i = 0; i < 3; ++i) world.map.step();
    world.map.random().next();
    world.map.reset();

    recording_checksum fed;
    world.map.checksum(fed);
    EXPECT_EQ(std::vector<unsigned char>(9, 0), fed.fed);
    cc_checksum_impl nine_zeros;
    // The length is passed explicitly, since a string function would stop at the first zero byte.
    nine_zeros.process_bytes("\0\0\0\0\0\0\0\0\0", 9);
    EXPECT_EQ(0xE60914AEu, nine_zeros.value());
    EXPECT_EQ(nine_zeros.value(), world.checksum());
}

TEST(StateChecksum, NeutralUnitsNeverEnterIt) {
    sim_test_world world;
    const uint32_t empty = world.checksum();
    world.add(0, kTeamNeutral, fixture_units::kAnimal, {500, 500});
    EXPECT_EQ(empty, world.checksum());
    // The same unit on either fighting team changes the sum, so it is the team, not the unit's
    // kind, that keeps it out.
    for (int32_t team : {kTeamAttacker, kTeamDefender}) {
        sim_test_world other;
        other.add(0, team, fixture_units::kAnimal, {500, 500});
        EXPECT_NE(empty, other.checksum()) << "team " << team;
    }
}

TEST(StateChecksum, DependsOnTheOrderOfIdsNotOnTheirValues) {
    struct Placement {
        int32_t team, info;
        cc_point<int32_t> at;
    };
    const Placement placements[] = {
        {kTeamDefender, fixture_units::kTower, {1000, 1000}},
        {kTeamAttacker, fixture_units::kSoldier, {100, 200}},
        {kTeamAttacker, fixture_units::kHero, {300, 100}},
    };
    auto build = [&](sim_test_world& world, const int32_t(&ids)[3]) {
        for (int i = 0; i < 3; ++i) {
            cc_unit* unit = world.add(ids[i], placements[i].team, placements[i].info, placements[i].at);
            unit->set_action(make_action<think_only_action>());
        }
    };
    sim_test_world a, renumbered, reordered;
    build(a, {0, 1, 2});
    // -1000, 7, 40 keep the order of 0, 1, 2, while 1, 0, 2 puts the soldier ahead of the tower.
    build(renumbered, {-1000, 7, 40});
    build(reordered, {1, 0, 2});
    for (int tick = 0; tick < 40; ++tick) {
        // Comparing before stepping includes the initial state as tick 0.
        EXPECT_EQ(a.checksum(), renumbered.checksum()) << "tick " << tick;
        EXPECT_NE(a.checksum(), reordered.checksum()) << "tick " << tick;
        a.map.step();
        renumbered.map.step();
        reordered.map.step();
    }
}

TEST(SimArithmetic, WrapsAndRootsAsThe32BitVerifier) {
    // 65536 x 32768 is one past INT32_MAX and wraps to INT32_MIN. Plain signed overflow, like
    // INT32_MIN / -1 below, is undefined in C++.
    EXPECT_EQ(INT32_MIN, mul32(65536, 32768));
    EXPECT_EQ(INT32_MIN, add32(INT32_MAX, 1));
    EXPECT_EQ(INT32_MAX, sub32(INT32_MIN, 1));
    EXPECT_EQ(INT32_MIN, div32(INT32_MIN, -1));
    EXPECT_EQ(-2, div32(-7, 3));
    struct Case {
        int32_t value, root;
    };
    // Roots round down and a negative value gives 0. 46340 is the largest answer, as 46341 squared
    // exceeds INT32_MAX.
    const Case roots[] = {{0, 0},
                          {1, 1},
                          {3, 1},
                          {4, 2},
                          {99, 9},
                          {100, 10},
                          {-5, 0},
                          {9672200, 3110},
                          {2147395600, 46340},
                          {INT32_MAX, 46340}};
    for (const auto& c : roots) EXPECT_EQ(c.root, int_sqrt(c.value)) << c.value;
}

TEST(RandomGenerator, DrawsTheStandardMersenneTwisterFromSeed5489) {
    cc_random_impl random;
    EXPECT_EQ(0u, random.last());
    EXPECT_EQ(3499211612u, random.next());
    EXPECT_EQ(3499211612u, random.last());
    EXPECT_EQ(581869302u, random.next());
    EXPECT_EQ(3890346734u, random.next());
    // Three draws are done and i = 4 to 9999 makes 9996 more, so the next is the 10000th.
    for (int i = 4; i < 10000; ++i) random.next();
    EXPECT_EQ(4123659995u, random.next());  // the 10000th draw of the standard generator

    random.reset();
    EXPECT_EQ(0u, random.last());
    EXPECT_EQ(3499211612u, random.next());
}

TEST(DirectionTable, HoldsTheTruncatedSinesAndCosinesOf1331) {
    for (int32_t i = 0; i < kDirectionCount; ++i) {
        const double angle = i * 11.25 * M_PI / 180.0;
        EXPECT_EQ(static_cast<int32_t>(1331 * std::sin(angle)), kDirections[i].x) << i;
        // y is negated, so index 0 points to (0, -1331). At index 2 the angle is 22.5 degrees:
        // 1331 x sin is 509.3 and 1331 x cos is 1229.7, truncated to 509 and 1229.
        EXPECT_EQ(-static_cast<int32_t>(1331 * std::cos(angle)), kDirections[i].y) << i;
    }
    EXPECT_EQ((cc_point<int32_t>{509, -1229}), kDirections[2]);
    EXPECT_EQ((cc_point<int32_t>{941, -941}), kDirections[4]);
    EXPECT_EQ((cc_point<int32_t>{1229, 509}), kDirections[10]);
    EXPECT_EQ((cc_point<int32_t>{-259, -1305}), kDirections[31]);
}
