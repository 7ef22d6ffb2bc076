#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "game/sim/cc_action.h"
#include "game/sim/cc_checksum.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "tools/sim_scenarios/fixture_unit_data.h"

// A map over the fixture records, which owns the units added to it as a battle world's does.
class sim_test_world {
public:
    explicit sim_test_world(bool battle_active = true) : map(&data, battle_active) {}

    // A unit of a fixture record placed at a point and added to the map.
    template <typename Unit = cc_engine::cc_unit>
    Unit* add(int32_t id, int32_t team, int32_t info_id, cc_engine::cc_point<int32_t> at) {
        auto unit = std::make_unique<Unit>(id, team, data.unit_info(info_id));
        unit->set_position(at);
        return map.add_unit(std::move(unit));
    }

    uint32_t checksum() const {
        cc_engine::cc_checksum_impl sum;
        map.checksum(sum);
        return sum.value();
    }

    fixture_unit_data data;
    cc_engine::cc_map map;
};

// Keeps every byte fed, to compare a checksum's input byte by byte.
class recording_checksum : public cc_engine::cc_checksum {
public:
    uint32_t value() const override { return 0; }
    void process_bytes(const void* data, int32_t length) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (int32_t i = 0; i < length; ++i) fed.push_back(bytes[i]);
    }
    std::vector<unsigned char> fed;
};

// An action that only asks its unit whether it thinks, every tick, and counts the answers.
class think_only_action : public cc_engine::cc_action {
public:
    cc_engine::cc_action_ptr update(cc_engine::cc_unit& unit) override {
        if (unit.think_due()) ++thoughts;
        return self();
    }
    int32_t thoughts = 0;
};

// An action that runs a test's script on every update and keeps running.
class scripted_action : public cc_engine::cc_action {
public:
    explicit scripted_action(std::function<void(cc_engine::cc_unit&)> script) : m_script(std::move(script)) {}
    cc_engine::cc_action_ptr update(cc_engine::cc_unit& unit) override {
        m_script(unit);
        return self();
    }

private:
    std::function<void(cc_engine::cc_unit&)> m_script;
};

// A unit that counts its updates and the ticks they ran in.
class counting_unit : public cc_engine::cc_unit {
public:
    using cc_unit::cc_unit;
    void update() override {
        ticks.push_back(map()->tick());
        cc_unit::update();
    }
    std::vector<int32_t> ticks;
};

// Walls of blocked cells in runs, so that paths go through or around them, and crowding in a few
// spots, so that the cells around a goal differ in price: a random grid for path searches.
inline void scatter_walls_and_crowding(cc_engine::cc_map& map, std::mt19937& random) {
    using cc_engine::kFineGridSize;
    const auto uniform = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    const int32_t runs = uniform(0, 40);
    for (int32_t r = 0; r < runs; ++r) {
        cc_engine::cc_point<int32_t> at{uniform(0, kFineGridSize - 1), uniform(0, kFineGridSize - 1)};
        const bool across = uniform(0, 1) == 0;
        for (int32_t i = uniform(1, 20); i > 0; --i) {
            map.set_cell_blocked(at, true, nullptr);
            (across ? at.x : at.y) += 1;
        }
    }
    for (int32_t spot = uniform(0, 30); spot > 0; --spot)
        map.add_crowding({uniform(0, kFineGridSize - 1), uniform(0, kFineGridSize - 1)}, 50 * uniform(1, 4));
}
