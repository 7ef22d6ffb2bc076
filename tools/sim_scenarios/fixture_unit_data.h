#pragma once
#include <map>
#include <string>

#include "game/sim/cc_key_value_source.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

// Record ids of tests/fixtures/sim/units.xml.
namespace fixture_units {
constexpr int32_t kSoldier = 40101;
constexpr int32_t kTower = 10101;
constexpr int32_t kGoldMine = 20101;
constexpr int32_t kStorage = 20201;
constexpr int32_t kLumberCamp = 20301;
constexpr int32_t kHero = 50201;
constexpr int32_t kGuard = 40201;
constexpr int32_t kAnimal = 60101;
constexpr int32_t kBuffed = 70101;
constexpr int32_t kIndicate99 = 9901;
constexpr int32_t kIndicate1000 = 100001;
constexpr int32_t kUnknownKind = 80101;
constexpr int32_t kWall = 30101;
constexpr int32_t kLobby = 10301;
constexpr int32_t kDecoration = 60201;
constexpr int32_t kFlowerBed = 60301;
constexpr int32_t kMortar = 10401;
constexpr int32_t kDormantTower = 10501;
constexpr int32_t kLineTower = 10601;
constexpr int32_t kStillTower = 10701;
constexpr int32_t kWallFirst = 40301;
constexpr int32_t kWallBreaker = 40401;
constexpr int32_t kTowerBuster = 40501;
constexpr int32_t kTimedSoldier = 40601;
constexpr int32_t kNeverLands = 40701;
constexpr int32_t kQuickHero = 50301;
constexpr int32_t kGuardHero = 50401;
constexpr int32_t kDrainer = 60401;
constexpr int32_t kSceneCaster = 50501;
constexpr int32_t kAuraExHero = 50601;
constexpr int32_t kStrikeHero = 50701;
constexpr int32_t kSummoner = 50801;
constexpr int32_t kShieldHero = 50901;
constexpr int32_t kLootHero = 51001;
constexpr int32_t kAuraHero = 51101;
constexpr int32_t kKamikaze = 40801;
constexpr int32_t kChainTower = 10801;
constexpr int32_t kWorker = 50101;
constexpr int32_t kFarmer0 = 30801;
constexpr int32_t kFarmer1 = 30901;
constexpr int32_t kRangedHero = 51201;
constexpr int32_t kFlatCamp = 20401;
// No record has this id.
constexpr int32_t kMissing = 12345;
}  // namespace fixture_units

// A record's attributes as a key/value source, as the game's table source answers them.
class fixture_key_value_source : public cc_engine::cc_key_value_source {
public:
    explicit fixture_key_value_source(std::map<std::string, std::string> values)
        : m_values(std::move(values)) {}
    std::string get(const std::string& key) const override;

private:
    std::map<std::string, std::string> m_values;
};

// The simulation's records read with the record readers from the small XML tables under
// tests/fixtures/sim: units.xml (by "id"), skills.xml (by "type" and "level"), bullets.xml (by
// "type") and global_buffs.xml (by "id"). Each row is one element of the root. A bullet record
// the simulation cannot fly (speed 0) is logged and dropped, as the game's provider drops it.
class fixture_unit_data : public cc_engine::cc_unit_info_provider {
public:
    // Loads the four tables of a fixture directory; a missing table stays empty.
    explicit fixture_unit_data(const std::string& directory = sim_fixture_directory());

    // tests/fixtures/sim of the source tree.
    static std::string sim_fixture_directory();

    const cc_engine::cc_unit_info* unit_info(int32_t id) const override;
    const cc_engine::cc_skill_info* skill_info(int32_t skill_type,
                                               int32_t skill_level) const override;
    const cc_engine::cc_bullet_info* bullet_info(int32_t bullet_type) const override;
    const cc_engine::cc_global_buff_info* global_buff_info(int32_t id) const override;

private:
    std::map<int32_t, cc_engine::cc_unit_info> m_units;
    std::map<int32_t, cc_engine::cc_skill_info> m_skills;
    std::map<int32_t, cc_engine::cc_bullet_info> m_bullets;
    std::map<int32_t, cc_engine::cc_global_buff_info> m_global_buffs;
};
