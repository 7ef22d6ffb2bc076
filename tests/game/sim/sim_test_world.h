#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/sim/cc_action.h"
#include "game/sim/cc_checksum.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "tests/game/sim/fixture_unit_data.h"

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

// A map over the fixture records that owns the units it is given, and the units skills summon
// onto it, as a battle world would: they are taken off the map and deleted before the map goes.
class sim_test_world {
public:
    explicit sim_test_world(bool battle_active = true) : map(&data, battle_active) {}
    ~sim_test_world() {
        for (const auto& unit : units)
            if (unit->map()) map.remove_unit(unit.get());
        std::vector<cc_engine::cc_unit*> summoned;
        for (const auto& entry : map.units()) summoned.push_back(entry.second);
        for (cc_engine::cc_unit* unit : summoned) {
            map.remove_unit(unit);
            delete unit;
        }
    }

    // A unit of a fixture record placed at a point and added to the map.
    template <typename Unit = cc_engine::cc_unit>
    Unit* add(int32_t id, int32_t team, int32_t info_id, cc_engine::cc_point<int32_t> at) {
        auto unit = std::make_unique<Unit>(id, team, data.unit_info(info_id));
        unit->set_position(at);
        map.add_unit(unit.get());
        Unit* added = unit.get();
        units.push_back(std::move(unit));
        return added;
    }

    uint32_t checksum() const {
        cc_engine::cc_checksum_impl sum;
        map.checksum(sum);
        return sum.value();
    }

    fixture_unit_data data;
    cc_engine::cc_map map;
    std::vector<std::unique_ptr<cc_engine::cc_unit>> units;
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
    std::shared_ptr<cc_engine::cc_action> update(cc_engine::cc_unit& unit) override {
        if (unit.think_due()) ++thoughts;
        return shared_from_this();
    }
    int32_t thoughts = 0;
};

// An action that runs a test's script on every update and keeps running.
class scripted_action : public cc_engine::cc_action {
public:
    explicit scripted_action(std::function<void(cc_engine::cc_unit&)> script) : m_script(std::move(script)) {}
    std::shared_ptr<cc_engine::cc_action> update(cc_engine::cc_unit& unit) override {
        m_script(unit);
        return shared_from_this();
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
