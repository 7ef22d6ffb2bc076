#pragma once
#include <cstdint>
#include <map>

#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

// Record ids of the benchmark's unit kinds.
namespace bench_units {
constexpr int32_t kSoldier = 1;
constexpr int32_t kWall = 2;
constexpr int32_t kTower = 3;
constexpr int32_t kLobby = 4;
constexpr int32_t kFighter = 5;
constexpr int32_t kArcherTower = 6;
// The archer tower's tracking arrow.
constexpr int32_t kArrow = 1;
}  // namespace bench_units

// The few unit kinds a village raid needs, made in code: a walking soldier, a wall, a 2 x 2
// tower and a 3 x 3 lobby; for a fight, an armed soldier that goes for towers first and a
// 2 x 2 tower that shoots tracking arrows.
class bench_unit_data : public cc_engine::cc_unit_info_provider {
public:
    bench_unit_data() {
        add(bench_units::kSoldier, 4, 50, 0, 100, 3000);
        add(bench_units::kWall, 3, 50, 1, 300, 0);
        add(bench_units::kTower, 1, 100, 2, 500, 0);
        add(bench_units::kLobby, 0, 150, 3, 2000, 0);
        arm(add(bench_units::kFighter, 4, 50, 0, 100, 3000), 20, 30, 33, 10, 4, -1);
        m_units[bench_units::kFighter].target_priority[1] = 0;
        arm(add(bench_units::kArcherTower, 1, 100, 2, 500, 0), 15, 300, 50, 10, 5, bench_units::kArrow);
        m_arrow.speed = 9000;
        m_arrow.track = 1;
    }
    const cc_engine::cc_unit_info* unit_info(int32_t id) const override {
        const auto found = m_units.find(id);
        return found == m_units.end() ? nullptr : &found->second;
    }
    const cc_engine::cc_skill_info* skill_info(int32_t, int32_t) const override { return nullptr; }
    const cc_engine::cc_bullet_info* bullet_info(int32_t type) const override {
        return type == bench_units::kArrow ? &m_arrow : nullptr;
    }
    const cc_engine::cc_global_buff_info* global_buff_info(int32_t) const override { return nullptr; }

private:
    cc_engine::cc_unit_info& add(int32_t id, int32_t type, int32_t size, int32_t footprint, int32_t hp, int32_t speed) {
        cc_engine::cc_unit_info& info = m_units[id];
        info.type = type;
        info.id = id;
        info.size = size;
        info.can_attack = false;
        info.hp_max = hp;
        info.move_speed = speed;
        info.building_width = footprint;
        info.building_height = footprint;
        info.block_map = footprint > 0;
        info.space = 50;
        for (int32_t& priority : info.target_priority) priority = -1;
        info.bullet_type = -1;
        info.skill_type = -1;
        return info;
    }
    // Attack numbers in ticks.
    static void arm(cc_engine::cc_unit_info& info, int32_t damage, int32_t range, int32_t interval, int32_t duration,
                    int32_t hit_delay, int32_t bullet) {
        info.can_attack = true;
        info.attack_damage = damage;
        info.attack_range = range;
        info.attack_interval = interval;
        info.attack_duration = duration;
        info.attack_hit_delay = hit_delay;
        info.bullet_type = bullet;
    }

    std::map<int32_t, cc_engine::cc_unit_info> m_units;
    cc_engine::cc_bullet_info m_arrow;
};

// A walled village in the middle of the grid: a lobby at cells 20..22 inside a ring of walls
// on cells 17 and 25, and four towers outside the ring.
inline void build_walled_village(cc_engine::cc_game& game) {
    using cc_engine::kTeamDefender;
    game.place_building(kTeamDefender, bench_units::kLobby, {20, 20}, false);
    for (int32_t i = 17; i <= 25; ++i) {
        game.place_building(kTeamDefender, bench_units::kWall, {i, 17}, false);
        game.place_building(kTeamDefender, bench_units::kWall, {i, 25}, false);
    }
    for (int32_t i = 18; i <= 24; ++i) {
        game.place_building(kTeamDefender, bench_units::kWall, {17, i}, false);
        game.place_building(kTeamDefender, bench_units::kWall, {25, i}, false);
    }
    for (cc_engine::cc_point<int32_t> origin : {cc_engine::cc_point<int32_t>{14, 14}, {27, 14}, {14, 27}, {27, 27}})
        game.place_building(kTeamDefender, bench_units::kTower, origin, false);
}

// The walled village with four archer towers outside its walls, and the battle begun.
inline void build_defended_village(cc_engine::cc_game& game) {
    build_walled_village(game);
    for (cc_engine::cc_point<int32_t> origin : {cc_engine::cc_point<int32_t>{10, 20}, {31, 20}, {20, 10}, {20, 31}})
        game.place_building(cc_engine::kTeamDefender, bench_units::kArcherTower, origin, false);
    game.set_battle_active(true);
    game.restart();
}
