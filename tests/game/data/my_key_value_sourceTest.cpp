/*
 * Checks that one row of the units table, wrapped as a key-value source, can feed the simulation's
 * unit reader.
 */
#include "game/data/my_key_value_source.h"

#include <gtest/gtest.h>

#include "game/sim/cc_unit_info.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class KeyValueSource : public ConfigSandbox {};

TEST_F(KeyValueSource, TheSimulationsUnitReaderFillsARecordFromOneRow) {
    Config store;
    ASSERT_TRUE(store.loadXml("config/units.xml", "id"));
    const my_key_value_source row(store, "30801");
    EXPECT_EQ(row.get("hp_max"), "250");
    EXPECT_EQ(row.get("size"), "");        // absent
    EXPECT_EQ(row.get("skill_type"), "");  // empty, so not stored

    cc_engine::cc_unit_info info;
    cc_engine::read_unit_info(info, row);
    EXPECT_EQ(info.id, 30801);
    EXPECT_EQ(info.hp_max, 250);
    // 1000 / 30 is 33.3, and the fraction is not kept.
    EXPECT_EQ(info.attack_interval, 33);  // 1000 ms in 30 ms ticks
    EXPECT_EQ(info.move_speed, 2400);
    EXPECT_EQ(info.target_priority[2], 0);
    // The empty skill_type becomes -1, not 0.
    EXPECT_EQ(info.skill_type, -1);
    EXPECT_EQ(info.space, 50);

    // A source is bound to its own id: the one for 1 does not see the 250 of row 30801.
    const my_key_value_source otherRow(store, "1");
    EXPECT_EQ(otherRow.get("hp_max"), "");
}

}  // namespace
