// The golden raid of the simulation's tests, run with the game's unit table as the record
// provider: the simulation's fixture records written as the game's four record files, loaded
// through the table set as start-up loads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tinyxml.h>

#include "game/data/CombatUnitData.h"
#include "game/foundation/DataTableSet.h"
#include "game/sim/cc_damage.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "tests/game/data/ConfigSandbox.h"
#include "tools/sim_scenarios/fixture_unit_data.h"
#include "tools/sim_scenarios/golden_raid.h"
#include "tools/sim_scenarios/scripted_battle.h"

namespace {

class CombatUnitBattle : public ConfigSandbox {
protected:
    // Writes a fixture table of the simulation as a game file. Rows without an "id" (skills and
    // bullets are keyed by their type) get their 1-based row number: the game reads every
    // record file by "id".
    void writeRecords(const char* fixture, const char* path) const {
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile(fixture_unit_data::sim_fixture_directory() + "/" + fixture));
        int number = 0;
        for (TiXmlElement* row = document.RootElement()->FirstChildElement(); row;
             row = row->NextSiblingElement()) {
            ++number;
            if (row->Attribute("id") == nullptr) row->SetAttribute("id", number);
        }
        TiXmlPrinter printer;
        document.Accept(&printer);
        write(path, printer.CStr());
    }

    CombatUnitBattle() {
        writeRecords("units.xml", "config/CombatUnitDataClient.xml");
        writeRecords("skills.xml", "config/CombatSkillInfo.xml");
        writeRecords("bullets.xml", "config/CombatBulletInfo.xml");
        writeRecords("global_buffs.xml", "config/CombatGlobalBuff.xml");
        DataTableRegistration<CombatUnitData>("CombatUnitData", registry);
        tables.build(registry);
        tables.loadAll();
    }

    DataTableRegistry registry;
    DataTableSet tables;
};

TEST_F(CombatUnitBattle, TheGoldenRaidEndsAsWithTheSimulationsOwnRecords) {
    const CombatUnitData& data = *CombatUnitData::instance();
    ASSERT_EQ(tables.tables().front(), &data);
    // The tower whose bullet cannot fly keeps its bullet type; the bullet itself was dropped.
    EXPECT_EQ(data.bulletInfo(9), nullptr);

    const battle_run run = run_scripted_battle(data, golden_raid());
    // The stored figures of the simulation's determinism test.
    EXPECT_EQ(run.final_tick, 1752);
    EXPECT_EQ(run.final_checksum, 0x96074FF8u);
    const battle_run expected = run_scripted_battle(fixture_unit_data(), golden_raid());
    EXPECT_EQ(run.checksums, expected.checksums);
    EXPECT_EQ(run.skill_hits, expected.skill_hits);

    const battle_run replay = run_scripted_battle(data, golden_raid(), true);
    EXPECT_EQ(replay.final_tick, run.final_tick);
    EXPECT_EQ(replay.final_checksum, run.final_checksum);
    EXPECT_EQ(replay.checksums, run.checksums);
}

TEST_F(CombatUnitBattle, AShooterWhoseBulletWasDroppedStrikesAtOnce) {
    using namespace cc_engine;
    const CombatUnitData& data = *CombatUnitData::instance();
    cc_map map(&data, true);
    const auto place = [&](int32_t id, int32_t team, int32_t infoId, cc_point<int32_t> at) {
        auto unit = std::make_unique<cc_unit>(id, team, data.unit_info(infoId));
        unit->set_position(at);
        return map.add_unit(std::move(unit));
    };
    cc_unit* soldier = place(1, kTeamAttacker, fixture_units::kSoldier, {1200, 1000});
    cc_unit* tower = place(2, kTeamDefender, fixture_units::kTower, {1000, 1000});
    cc_unit* still = place(3, kTeamDefender, fixture_units::kStillTower, {1000, 1200});

    attack_hit(*tower, *soldier);  // an arrow: the damage flies with it
    EXPECT_EQ(map.bullets().size(), 1u);
    EXPECT_EQ(soldier->hp(), 100);
    attack_hit(*still, *soldier);  // bullet type 9 was dropped: no bullet, the hit lands now
    EXPECT_EQ(map.bullets().size(), 1u);
    EXPECT_EQ(soldier->hp(), 85);
}

}  // namespace
