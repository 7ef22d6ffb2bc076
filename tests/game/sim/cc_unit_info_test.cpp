/*
 * Checks how unit, bullet and skill records are filled from keys and text values, and which bytes
 * a unit record feeds into a checksum. Most tests pass a few keys through read_unit and look at
 * single fields, so every key they leave out takes its default. Text that does not parse is
 * treated like a missing key instead of raising an error, which is why many expected values are
 * simply defaults. The last two tests read whole records from the fixture tables and pin the
 * checksum's layout.
 */
#include "game/sim/cc_unit_info.h"

#include <gtest/gtest.h>

#include "tests/game/sim/sim_test_world.h"
#include "tools/sim_scenarios/fixture_unit_data.h"

using namespace cc_engine;

namespace {

// Takes the map by value so that it can be moved into the source, and starts from a new record
// each time, so nothing carries over between calls.
cc_unit_info read_unit(std::map<std::string, std::string> values) {
    cc_unit_info info;
    read_unit_info(info, fixture_key_value_source(std::move(values)));
    return info;
}

}  // namespace

TEST(RecordReading, MillisecondsBecomeTicksAndSpeedsThousandthsPerTick) {
    struct Case {
        const char* ms;
        int32_t ticks;
    };
    // A tick lasts 30 milliseconds and the division drops the remainder towards zero: 1000 / 30
    // gives 33, 29 gives 0 and -61 gives -2. The empty text and "1.5" are not integers and fall
    // back to 0.
    const Case times[] = {{"1000", 33}, {"29", 0}, {"30", 1}, {"-61", -2}, {"", 0}, {"1.5", 0}};
    for (const auto& c : times) {
        const cc_unit_info info =
            read_unit({{"attack_interval", c.ms}, {"attack_duration", c.ms}, {"attack_hit_delay", c.ms}});
        EXPECT_EQ(c.ticks, info.attack_interval) << c.ms;
        EXPECT_EQ(c.ticks, info.attack_duration) << c.ms;
        EXPECT_EQ(c.ticks, info.attack_hit_delay) << c.ms;
    }
    // 100 per second over 30 milliseconds is 3 per tick, stored as 3000 thousandths.
    EXPECT_EQ(3000, read_unit({{"move_speed", "100"}}).move_speed);
    // The product is 32-bit and wraps.
    EXPECT_EQ(static_cast<int32_t>(2147483647u * 30u), read_unit({{"move_speed", "2147483647"}}).move_speed);

    cc_bullet_info bullet;
    read_bullet_info(bullet, fixture_key_value_source(std::map<std::string, std::string>{{"speed", "300"}}));
    EXPECT_EQ(9000, bullet.speed);
    EXPECT_EQ(0, bullet.blast_radius);
    // Without a key a bullet tracks its target, so the default is 1 and not 0.
    EXPECT_EQ(1, bullet.track);

    cc_skill_info skill;
    read_skill_info(skill, fixture_key_value_source(
                               std::map<std::string, std::string>{{"prepare_time", "1000"}, {"hit_delay", "29"}}));
    // The default of -1 is the negative limit that makes a skill reach everywhere.
    EXPECT_EQ(-1, skill.range_limit);
    EXPECT_EQ(33, skill.prepare_time);
    EXPECT_EQ(0, skill.cast_time);
    EXPECT_EQ(0, skill.hit_delay);
}

TEST(RecordReading, IntegersAreASignAndDigitsWithinThirtyTwoBits) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // The field read here defaults to -1, so -1 means that the text was refused as a whole.
    // Numbers out of range are not clamped, and "42x" does not yield 42.
    const Case cases[] = {
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"99999999999999999999", -1},
        {"", -1},
        {"+", -1},
        {"-", -1},
        {" 42", -1},
        {"42 ", -1},
        {"4 2", -1},
        {"42x", -1},
        {"0x10", -1},
        {"1e3", -1},
        {"++1", -1},
        {"3.0", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, read_unit({{"bullet_type", c.text}}).bullet_type) << '"' << c.text << '"';
}

TEST(RecordReading, BooleansAcceptOnlyZeroOneAndTheirSignedForms) {
    struct Case {
        const char* text;
        bool when_default_true;
        bool when_default_false;
    };
    // One field defaults to true and the other to false. Where the two columns agree the text was
    // understood; where they differ it was refused and each field kept its default. Leading zeros
    // are refused here, although the integer reader accepts "007".
    const Case cases[] = {
        {"1", true, true},    {"+1", true, true},  {"0", false, false},   {"+0", false, false},
        {"-0", false, false}, {"-1", true, false}, {"true", true, false}, {"yes", true, false},
        {"01", true, false},  {"2", true, false},  {" 1", true, false},   {"", true, false},
    };
    for (const auto& c : cases) {
        const cc_unit_info info = read_unit({{"can_attack", c.text}, {"strike_back", c.text}});
        EXPECT_EQ(c.when_default_true, info.can_attack) << '"' << c.text << '"';
        EXPECT_EQ(c.when_default_false, info.strike_back) << '"' << c.text << '"';
    }
}

TEST(RecordReading, AbsentKeysGiveTheirDefaults) {
    const cc_unit_info info = read_unit({});
    EXPECT_TRUE(info.can_attack);
    EXPECT_FALSE(info.block_map);
    EXPECT_EQ(-1, info.bullet_type);
    EXPECT_EQ(-1, info.skill_type);
    EXPECT_EQ(1, info.skill_level);
    EXPECT_EQ(50, info.space);
    EXPECT_EQ(-1, info.accept_skill);
    EXPECT_FALSE(info.strike_back);
    EXPECT_FALSE(info.need_active);
    // -1 marks a kind that no target key has named.
    for (int32_t priority : info.target_priority) EXPECT_EQ(-1, priority);
}

TEST(RecordReading, OnlyAUnitWithAFootprintBlocksTheMap) {
    // A positive width is enough by itself, because the flag counts as set when its key is
    // missing. The flag can only switch blocking off: it cannot replace a missing or negative
    // width.
    EXPECT_TRUE(read_unit({{"building_width", "2"}}).block_map);
    EXPECT_FALSE(read_unit({{"block_map", "1"}}).block_map);
    EXPECT_FALSE(read_unit({{"block_map", "0"}, {"building_width", "2"}}).block_map);
    EXPECT_FALSE(read_unit({{"block_map", "1"}, {"building_width", "-1"}}).block_map);
}

TEST(RecordReading, PrioritiesComeFromTargetOneToSeven) {
    struct Case {
        std::map<std::string, std::string> keys;
        // Indexed by kind, and each value is the number of the target key less one. With target1 =
        // 1, target2 = 2 and target3 = 0, kind 1 gets 0, kind 2 gets 1 and kind 0 gets 2.
        std::array<int32_t, kUnitKindCount> priorities;
    };
    const Case cases[] = {
        {{{"target1", "1"}, {"target2", "2"}, {"target3", "0"}}, {2, 0, 1, -1, -1, -1, -1}},
        // A later key naming the same kind wins.
        {{{"target1", "3"}, {"target2", "3"}}, {-1, -1, -1, 1, -1, -1, -1}},
        // Kinds outside 0..6 and malformed values are ignored; target8 is never read.
        {{{"target1", "7"}, {"target2", "-1"}, {"target3", "x"}, {"target7", "6"}, {"target8", "5"}},
         {-1, -1, -1, -1, -1, -1, 6}},
    };
    for (const auto& c : cases) {
        const cc_unit_info info = read_unit(c.keys);
        for (int32_t kind = 0; kind < kUnitKindCount; ++kind)
            EXPECT_EQ(c.priorities[kind], info.target_priority[kind]) << "kind " << kind;
    }
}

TEST(RecordReading, FixtureTablesFillTheProvidersRecords) {
    const fixture_unit_data data;
    const cc_unit_info* soldier = data.unit_info(fixture_units::kSoldier);
    ASSERT_NE(nullptr, soldier);
    EXPECT_EQ(4, soldier->type);
    EXPECT_EQ(fixture_units::kSoldier, soldier->id);
    EXPECT_EQ(33, soldier->attack_interval);
    EXPECT_EQ(10, soldier->attack_duration);
    EXPECT_EQ(0, soldier->attack_hit_delay);
    EXPECT_EQ(3000, soldier->move_speed);
    // The soldier names kind 1 first and kind 2 second, so the lower number is the earlier choice.
    EXPECT_EQ(0, soldier->target_priority[1]);
    EXPECT_EQ(1, soldier->target_priority[2]);
    EXPECT_EQ(40, soldier->space);
    EXPECT_FALSE(soldier->block_map);
    EXPECT_TRUE(data.unit_info(fixture_units::kTower)->block_map);
    // An unknown id gives null, so callers have to check before they use the record.
    EXPECT_EQ(nullptr, data.unit_info(1));

    const cc_skill_info* skill = data.skill_info(3, 2);
    ASSERT_NE(nullptr, skill);
    EXPECT_EQ(16, skill->prepare_time);
    EXPECT_EQ(9, skill->hit_delay);
    EXPECT_EQ(-7, skill->param2);
    // Both numbers must match: (3, 2) exists, but (3, 1) is not answered with a neighbouring
    // record.
    EXPECT_EQ(nullptr, data.skill_info(3, 1));
    // An explicit 0 in the table overrides the default of 1.
    EXPECT_EQ(0, data.bullet_info(2)->track);
    EXPECT_EQ(701, data.global_buff_info(1)->target_indicate);
}

TEST(RecordReading, TheChecksumOfARecordLeavesOutItsId) {
    const std::map<std::string, std::string> keys = {
        {"type", "4"}, {"hp_max", "100"}, {"target1", "2"}, {"can_attack", "0"}, {"building_width", "1"}};
    auto with_id = keys;
    // The id is the only difference between the two records, so any difference in the bytes would
    // come from it.
    with_id["id"] = "40101";
    recording_checksum a, b;
    unit_info_checksum(a, read_unit(keys));
    unit_info_checksum(b, read_unit(with_id));
    EXPECT_EQ(a.fed, b.fed);
    // 29 values of four bytes and four booleans of one.
    EXPECT_EQ(29u * 4u + 4u, a.fed.size());
    // type first, little-endian, then type_ex and size, then can_attack as one byte.
    EXPECT_EQ((std::vector<unsigned char>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              std::vector<unsigned char>(a.fed.begin(), a.fed.begin() + 13));
}
