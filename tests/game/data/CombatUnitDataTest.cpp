/*
 * Loads the unit, skill, bullet, buff, hero and id list records and checks them as the game and
 * the simulation see them. Look-ups answer null or -1 for what is absent. Hero records are not
 * read from a file but made on request: a hero row names a base unit, whose figures grow by level
 * and bonus, and the result is kept under a generated id. That id then works like one from the
 * unit file until the table is cleared.
 */
#include "game/data/CombatUnitData.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class CombatUnitTable : public ConfigSandbox {
protected:
    // Not yet loaded, so that a test can remove files from the sandbox before it calls load.
    CombatUnitData table;
};

TEST_F(CombatUnitTable, UnitRowsBecomeSimulationRecordsWithTheirViewData) {
    table.load();
    const UnitInfoEntry* soldier = table.unitInfo(101);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->id, 101);
    EXPECT_EQ(soldier->type, 4);  // the first of the two rows that read 101
    EXPECT_EQ(soldier->hp_max, 100);
    // Times are turned into whole ticks and the rest is dropped: 1000 / 30 = 33.3 becomes 33.
    EXPECT_EQ(soldier->attack_interval, 33);  // 1000 ms in 30 ms ticks
    EXPECT_EQ(soldier->attack_duration, 10);
    EXPECT_EQ(soldier->move_speed, 60);  // 2 per second, 30 per tick
    EXPECT_EQ(soldier->skill_type, -1);
    EXPECT_EQ(soldier->space, 50);
    EXPECT_TRUE(soldier->isGround);
    EXPECT_EQ(soldier->view, "barbarian");
    EXPECT_EQ(soldier->baseView, "base");
    EXPECT_EQ(soldier->animSpeed, "fast");
    EXPECT_EQ(soldier->redView, "red");
    EXPECT_EQ(soldier->greenView, "green");
    EXPECT_EQ(soldier->explodeEffect, "boom");
    EXPECT_EQ(soldier->attackHitEffect, "hit");
    EXPECT_EQ(soldier->mammonEffect, "coins");
    EXPECT_FLOAT_EQ(soldier->pbOffset, 12.5f);
    EXPECT_FLOAT_EQ(soldier->infoOffset, -3.0f);
    EXPECT_FLOAT_EQ(soldier->hpBarOffset, 80.0f);
    // The simulation sees the same record.
    EXPECT_EQ(table.unit_info(101), soldier);

    const UnitInfoEntry* flat = table.unitInfo(201);
    EXPECT_FALSE(flat->block_map);  // "block_map" 1, but no footprint
    EXPECT_FALSE(flat->isGround);
    EXPECT_EQ(flat->view, "");
    EXPECT_FLOAT_EQ(flat->hpBarOffset, 95.0f);
    EXPECT_TRUE(table.unitInfo(202)->block_map);

    const UnitInfoEntry* picky = table.unitInfo(301);
    // The index is the kind, and -1 marks a kind the unit does not name. Naming kind 5 twice still
    // gives it one entry.
    const int32_t priorities[] = {-1, -1, -1, -1, -1, 1, -1};  // kind 5 named first and second
    for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(picky->target_priority[kind], priorities[kind]);

    // Generated heroes take their ids from this range, so a file row there is not offered; it
    // could otherwise share an id with a hero made later.
    EXPECT_EQ(table.unitInfo(8000000), nullptr);  // a file id in the generated range
    EXPECT_EQ(table.unitInfo(12345), nullptr);
}

TEST_F(CombatUnitTable, SkillsAreKeptByTypeAndLevelTheLaterRowWinning) {
    table.load();
    const SkillInfoEntry* crit = table.skillInfo(5, 1);
    ASSERT_NE(crit, nullptr);
    // Both look-ups must give the same object, or the simulation and the view could work with
    // different figures for one skill.
    EXPECT_EQ(table.skill_info(5, 1), crit);
    EXPECT_EQ(crit->range_limit, 200);
    EXPECT_EQ(crit->prepare_time, 10);
    EXPECT_EQ(crit->cast_time, 33);
    EXPECT_EQ(crit->hit_delay, 1);
    EXPECT_EQ(crit->param1, 15000);
    EXPECT_EQ(crit->param6, -6);
    EXPECT_EQ(crit->effect, "crit");
    EXPECT_EQ(crit->beattackEffect, "struck");
    EXPECT_EQ(crit->stateEffect1, "s1");
    EXPECT_EQ(crit->stateEffect2, "s2");
    EXPECT_EQ(crit->stateEffect3, "s3");
    EXPECT_EQ(crit->linkEffect, "link");
    EXPECT_FLOAT_EQ(crit->linkEffectTime, 0.5f);
    EXPECT_FLOAT_EQ(crit->delayTime, 0.25f);

    const SkillInfoEntry* plain = table.skillInfo(7, 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->range_limit, -1);
    EXPECT_EQ(plain->effect, "");

    // Rows outside 0 to 999 were passed over; such a look-up answers null.
    const std::pair<int32_t, int32_t> outside[] = {
        {1000, 1}, {2, 1000}, {-1, 1}, {5, -999}, {INT32_MAX, 1}, {1, INT32_MIN}, {7, 1}};
    // The pairs pass both ends of the range for type and level, up to the 32-bit extremes. {7, 1}
    // lies within it but has no row, as type 7 was found at level 2.
    for (const auto& [type, level] : outside)
        EXPECT_EQ(table.skillInfo(type, level), nullptr) << type << "/" << level;
}

TEST_F(CombatUnitTable, ABulletThatCannotFlyIsDroppedAndItsTowerHitsDirectly) {
    table.load();
    const BulletInfoEntry* arrow = table.bulletInfo(1);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(table.bullet_info(1), arrow);
    EXPECT_EQ(arrow->speed, 9000);  // the later row of type 1
    EXPECT_EQ(arrow->blast_radius, 40);
    EXPECT_EQ(arrow->track, 0);
    EXPECT_EQ(arrow->view, "arrow");
    EXPECT_EQ(arrow->hitEffect, "spark");
    EXPECT_FLOAT_EQ(arrow->g, 9.8f);
    EXPECT_FLOAT_EQ(arrow->maxHeight, 120.0f);
    EXPECT_FLOAT_EQ(arrow->scale, 1.0f);
    EXPECT_TRUE(arrow->onTop);
    EXPECT_TRUE(arrow->adjustDir);
    EXPECT_FALSE(arrow->flip);
    EXPECT_TRUE(arrow->shake);
    EXPECT_TRUE(arrow->simLength);
    EXPECT_EQ(table.bulletInfo(2)->track, 1);

    // Dropping the bullet does not change the unit that names it. Code that follows bullet_type
    // must therefore expect null and deal the damage without a bullet.
    EXPECT_EQ(table.bulletInfo(9), nullptr);
    EXPECT_EQ(table.unitInfo(601)->bullet_type, 9);
}

TEST_F(CombatUnitTable, GlobalBuffsAreKeptByIdTheLaterRowWinning) {
    table.load();
    const cc_engine::cc_global_buff_info* hp = table.globalBuffInfo(1);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(table.global_buff_info(1), hp);
    // Two rows of one id make one row: per attribute the first value.
    EXPECT_EQ(hp->target_indicate, 701);
    EXPECT_EQ(hp->mod_type, 0);
    EXPECT_EQ(hp->mod_value, 12000);
    EXPECT_EQ(table.globalBuffInfo(2)->target_indicate, 305);
    EXPECT_EQ(table.globalBuffInfo(4)->mod_type, 0);
    EXPECT_EQ(table.globalBuffInfo(5), nullptr);
}

TEST_F(CombatUnitTable, IdListsAnswerTheFirstMatchingRow) {
    table.load();
    // The list holds the unit id for offset 0, and the third argument is added to it: 500 + 4 =
    // 504.
    EXPECT_EQ(table.buildingUnitId(1, 0, 4), 504);  // listed once, the level as offset
    EXPECT_EQ(table.buildingUnitId(2, 3, 0), 700);  // the first of two village rows
    EXPECT_EQ(table.buildingUnitId(3, 1, 0), -1);   // only an instance has it
    EXPECT_EQ(table.buildingUnitId(1, 1, 4), -1);   // no row: the offset is not added
    // 500 + INT32_MAX passes the 32-bit end and comes out as -2147483149. The expected value is
    // summed from the left, since INT32_MIN - 1 taken first would itself overflow. A found id can
    // thus be negative, so absence has to be tested as -1 and not as below 0.
    EXPECT_EQ(table.buildingUnitId(1, 0, INT32_MAX), 500 + INT32_MIN - 1);  // wraps, no trap
    // Instances have rows of their own: the values 2 and 3 find unit 710 under 7 and nothing under
    // 8.
    EXPECT_EQ(table.instanceBuildingUnitId(7, 2, 3), 710);
    EXPECT_EQ(table.instanceBuildingUnitId(7, 3, 1), 720);
    EXPECT_EQ(table.instanceBuildingUnitId(8, 2, 3), -1);
    EXPECT_EQ(table.soldierUnitId(0, 2), 102);
    EXPECT_EQ(table.soldierUnitId(0, 3), -1);
    // An animal leads to two units, one for itself and one for its body, each with its own
    // look-up.
    EXPECT_EQ(table.animalUnitId(1), 301);
    EXPECT_EQ(table.animalBodyUnitId(1), 201);
    EXPECT_EQ(table.animalUnitId(2), -1);
    EXPECT_EQ(table.animalBodyUnitId(2), -1);
    EXPECT_EQ(table.groundItemUnitId(4), 202);
    EXPECT_EQ(table.groundItemUnitId(5), -1);
    ASSERT_EQ(table.heroUnits().size(), 5u);
    EXPECT_EQ(table.heroUnits()[0].hpInc, 5);
    EXPECT_EQ(table.heroUnits()[0].damageInc, 6);
    EXPECT_TRUE(table.heroUnits()[1].elite);
}

TEST_F(CombatUnitTable, AHeroRecordIsMadeOnceGrownByLevelAndBonus) {
    table.load();
    // The arguments are type, quality, level, elite flag, then the bonus in percent on damage and
    // on hit points. Type 11 grows to 130 / 100 of its figures per level, so level 3, two steps
    // up, stands at 1.3 * 1.3 = 169 / 100.
    const int32_t id = table.heroUnitId(11, 1, 3, false, 0, 10);
    EXPECT_EQ(id, CombatUnitData::firstGeneratedUnitId);
    const UnitInfoEntry* hero = table.unitInfo(id);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(table.unit_info(id), hero);
    EXPECT_EQ(hero->id, id);
    EXPECT_EQ(hero->hp_max, 1859);        // 1000 * 169 / 100 = 1690, then * 110 / 100
    EXPECT_EQ(hero->attack_damage, 169);  // 100 * 169 / 100, no bonus
    EXPECT_EQ(hero->skill_level, 1);      // the quality
    EXPECT_EQ(hero->skill_type, 5);       // the rest copied whole
    EXPECT_EQ(hero->move_speed, 3600);

    // The same six values: the same record, no growth.
    EXPECT_EQ(table.heroUnitId(11, 1, 3, false, 0, 10), id);
    // The six values are the key of a made record, so a screen may ask for the same hero
    // repeatedly without filling the table.
    EXPECT_EQ(table.generatedHeroes().size(), 1u);
    const int32_t elite = table.heroUnitId(11, 2, 1, true, 0, 0);
    // Ids are given out in the order of making. The elite hero comes from a row of its own, which
    // the elite flag selects: the same values without it are refused below.
    EXPECT_EQ(elite, id + 1);
    EXPECT_EQ(table.unitInfo(elite)->skill_level, 2);
    EXPECT_EQ(table.unitInfo(elite)->hp_max, 1000);
    // The earlier record stayed where it was while the list grew.
    EXPECT_EQ(table.unitInfo(id), hero);
    EXPECT_EQ(table.unitInfo(id + 2), nullptr);

    // No row for these values, a row naming a missing unit, a level below 1: no record.
    EXPECT_EQ(table.heroUnitId(11, 2, 1, false, 0, 0), -1);
    EXPECT_EQ(table.heroUnitId(77, 1, 1, false, 0, 0), -1);
    EXPECT_EQ(table.heroUnitId(14, 1, 1, false, 0, 0), -1);
    EXPECT_EQ(table.heroUnitId(11, 1, 0, false, 0, 0), -1);
    EXPECT_EQ(table.heroUnitId(11, 1, INT32_MIN, false, 0, 0), -1);
    // The refused calls above left nothing behind; the count is that of the two heroes made
    // before.
    EXPECT_EQ(table.generatedHeroes().size(), 2u);

    // This also starts the generated ids over: after the next load a hero of type 12 gets the id
    // that type 11 had. An id or record pointer must not be kept across a clear.
    table.clear();
    EXPECT_EQ(table.unitInfo(id), nullptr);
    table.load();
    EXPECT_EQ(table.heroUnitId(12, 1, 1, false, 0, 0), CombatUnitData::firstGeneratedUnitId);
}

TEST_F(CombatUnitTable, HeroGrowthIsExactAndHeldAtThe32BitEnds) {
    table.load();
    struct Case {
        int32_t type, level, damagePercent, hpPercent;
        int32_t damage, hp;
    };
    // The columns are type, level, damage percent, hit point percent and the two results. Growth
    // and bonus are worked out in full before the result is bounded, and the last case shows why:
    // 2,000,000,000 * 130 / 100 = 2,600,000,000 is beyond 32 bits, but the bonus of -50 brings it
    // back to 1,300,000,000. Bounding after the growth would give 1,073,741,823 instead. A bonus
    // below -100 turns the figure negative; it is not held at 0.
    const Case cases[] = {
        {11, 1, 0, 0, 100, 1000},
        {11, 2, 50, -50, 195, 650},         // 130 * 150 / 100; 1300 * 50 / 100
        {11, 40, 0, 0, 2778374, 27783742},  // 13^39 overflows 64 bits; the result fits
        {11, 1, -100, -200, 0, -1000},
        {11, 1, INT32_MAX, 0, INT32_MAX, 1000},
        {11, 1, INT32_MIN, INT32_MIN, -2147483548, INT32_MIN},  // 100 - 2^31 fits, * 10 not
        {11, 100000, 0, -100, INT32_MAX, 0},
        {11, INT32_MAX, -300, 0, INT32_MIN, INT32_MAX},
        {13, 2, 0, 0, INT32_MAX, INT32_MAX},  // 2,147,483,647 and 2,000,000,000 grow past 32 bits
        {13, 2, -50, -50, 1395864370, 1300000000},
    };
    for (const Case& c : cases) {
        // The arguments differ from case to case, so each case makes a new record instead of
        // finding an earlier one.
        const UnitInfoEntry* hero = table.unitInfo(
            table.heroUnitId(c.type, 1, c.level, false, c.damagePercent, c.hpPercent));
        ASSERT_NE(hero, nullptr) << c.type << " level " << c.level;
        EXPECT_EQ(hero->attack_damage, c.damage) << c.type << " level " << c.level;
        EXPECT_EQ(hero->hp_max, c.hp) << c.type << " level " << c.level;
    }
}

TEST_F(CombatUnitTable, HeroFiguresForTheScreens) {
    table.load();
    // These functions take no table and answer from the loaded one. A hit of 100 every 33 ticks of
    // 30 ms is 100 / 0.99 = 101.01 per second, cut to 101; at level 3 it is 169 / 0.99 = 170.7,
    // cut to 170.
    EXPECT_EQ(heroDamagePerSecond(11, 1, 1, false), 101);  // 100 / (33 / 1000 * 30)
    EXPECT_EQ(heroDamagePerSecond(11, 1, 3, false), 170);
    EXPECT_EQ(heroMaxHp(11, 1, 3, false), 1690);
    // Rounded up, unlike the damage: 30 / 7 is 4.3, and after four hits the mana stands at 28, so
    // the fifth is needed.
    EXPECT_EQ(heroSkillFrequency(11, 1, 1, false), 5);  // 30 mana, 7 a hit
    // An interval or a regain of 0 shows 0; a figure beyond 32 bits its end.
    EXPECT_EQ(heroDamagePerSecond(12, 1, 1, false), 0);
    EXPECT_EQ(heroSkillFrequency(12, 1, 1, false), 0);
    EXPECT_EQ(heroDamagePerSecond(13, 1, 1, false), INT32_MAX);
    EXPECT_EQ(heroSkillFrequency(13, 1, 1, false), 2000000000);
    // A hero the unit tables cannot make shows 0.
    EXPECT_EQ(heroDamagePerSecond(77, 1, 1, false), 0);
    EXPECT_EQ(heroMaxHp(77, 1, 1, false), 0);
    EXPECT_EQ(heroSkillFrequency(14, 1, 1, false), 0);
    // A level below 1 makes no record, and the screen figure for that is 0 as well.
    EXPECT_EQ(heroMaxHp(11, 1, 0, false), 0);
}

TEST_F(CombatUnitTable, WithoutItsUnitFileTheTableReadsNothing) {
    // The unit file decides over the whole load. The skill, bullet, buff and hero files are still
    // in place, yet the look-ups below find nothing from them.
    remove("config/CombatUnitDataClient.xml");
    table.load();
    EXPECT_EQ(table.unitInfo(101), nullptr);
    EXPECT_EQ(table.skillInfo(5, 1), nullptr);
    EXPECT_EQ(table.bulletInfo(1), nullptr);
    EXPECT_EQ(table.globalBuffInfo(1), nullptr);
    EXPECT_EQ(table.buildingUnitId(1, 0, 0), -1);
    EXPECT_EQ(table.heroUnitId(11, 1, 1, false, 0, 0), -1);
}

TEST_F(CombatUnitTable, AMissingOtherFileLeavesOnlyItsPartEmpty) {
    remove("config/CombatSkillInfo.xml");
    remove("config/HeroUnit.xml");
    table.load();
    EXPECT_NE(table.unitInfo(101), nullptr);
    EXPECT_EQ(table.skillInfo(5, 1), nullptr);
    // Unit 101 is there, but without the hero rows nothing leads from hero type 11 to a base unit,
    // so no record can be made.
    EXPECT_EQ(table.heroUnitId(11, 1, 1, false, 0, 0), -1);
    // The remaining files are read despite the two failures before them, so one lost file does not
    // end the load.
    EXPECT_NE(table.bulletInfo(1), nullptr);
    EXPECT_EQ(table.soldierUnitId(0, 1), 101);
}

}  // namespace
