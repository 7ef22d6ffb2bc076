#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_info_provider.h"

// A unit record as the simulation reads it, followed by what the map views draw it with.
struct UnitInfoEntry : cc_engine::cc_unit_info {
    bool isGround = false;
    float infoOffset = 0.0f;
    float pbOffset = 0.0f;
    float hpBarOffset = 80.0f;
    std::string view;
    std::string baseView;
    std::string animSpeed;
    std::string redView;
    std::string greenView;
    std::string explodeEffect;
    std::string attackHitEffect;
    std::string mammonEffect;
};

// A skill record of one (type, level), followed by its effects.
struct SkillInfoEntry : cc_engine::cc_skill_info {
    std::string effect;
    std::string beattackEffect;
    std::string stateEffect1;
    std::string stateEffect2;
    std::string stateEffect3;
    std::string linkEffect;
    float linkEffectTime = 0.0f;  // seconds
    float delayTime = 0.0f;       // seconds
};

// A bullet record, followed by how its flight is drawn.
struct BulletInfoEntry : cc_engine::cc_bullet_info {
    std::string view;
    std::string hitEffect;
    float g = 0.0f;
    float maxHeight = 0.0f;  // 0: unlimited
    float scale = 1.0f;
    bool onTop = false;
    bool adjustDir = false;
    bool flip = false;
    bool shake = false;
    bool simLength = false;
};

// The rows that map game objects to unit record ids, as the id files give them.
struct BuildingUnitRow {
    int32_t type;
    int32_t level;
    int32_t insId;  // 0 for the ordinary village
    int32_t unitTypeId;
};
struct SoldierUnitRow {
    int32_t type;
    int32_t level;
    int32_t unitTypeId;
};
struct HeroUnitRow {
    int32_t type;
    int32_t level;  // the hero's quality
    bool elite;
    int32_t unitTypeId;
    int32_t hpInc;
    int32_t damageInc;
};
struct AnimalUnitRow {
    int32_t type;
    int32_t unitTypeId;
    int32_t bodyUnitTypeId;
};
struct GroundItemUnitRow {
    int32_t type;
    int32_t unitTypeId;
};

// A hero's unit record, made from its base row for one hero state; the six values are its key.
struct GeneratedHeroUnit {
    int32_t type;
    int32_t quality;
    int32_t level;
    bool elite;
    int32_t damagePercent;
    int32_t hpPercent;
    UnitInfoEntry entry;
};

// The table of unit, skill, bullet and side-wide buff records that every world (battle, replay,
// visit, village) asks through the simulation's provider interface, with the view data of each,
// and the maps from buildings, soldiers, heroes, animals and ground items to unit record ids.
// A hero's record is made on demand from its base row, grown by its level and yellow-point
// bonuses, and kept under an id of 8,000,000 or more. Every record handed out, generated ones
// included, stays where it is until the next clear.
class CombatUnitData : public f_data_base,
                       public f_singleton<CombatUnitData, static_instance_policy>,
                       public cc_engine::cc_unit_info_provider {
public:
    // Ids of generated hero records start here; ids of the unit file stay below.
    static constexpr int32_t firstGeneratedUnitId = 8000000;
    // A skill is kept under type * kSkillLevels + level; type and level are each 0 to 999.
    static constexpr int32_t kSkillLevels = 1000;

    void clear() override;
    void load() override;

    // The records with their view data; null when absent.
    const UnitInfoEntry* unitInfo(int32_t id) const;
    const SkillInfoEntry* skillInfo(int32_t skillType, int32_t skillLevel) const;
    const BulletInfoEntry* bulletInfo(int32_t bulletType) const;
    const cc_engine::cc_global_buff_info* globalBuffInfo(int32_t id) const;

    // The simulation's view of the same records.
    const cc_engine::cc_unit_info* unit_info(int32_t id) const override { return unitInfo(id); }
    const cc_engine::cc_skill_info* skill_info(int32_t skillType,
                                               int32_t skillLevel) const override {
        return skillInfo(skillType, skillLevel);
    }
    const cc_engine::cc_bullet_info* bullet_info(int32_t bulletType) const override {
        return bulletInfo(bulletType);
    }
    const cc_engine::cc_global_buff_info* global_buff_info(int32_t id) const override {
        return globalBuffInfo(id);
    }

    // Unit record ids: the first matching row in file order, -1 when none matches.
    // The ordinary village's building (instance 0) of a kind and level, plus offset: callers
    // give level 0 and the level as offset for a kind listed once with consecutive ids.
    int32_t buildingUnitId(int32_t kind, int32_t level, int32_t offset) const;
    int32_t instanceBuildingUnitId(int32_t insId, int32_t kind, int32_t level) const;
    int32_t soldierUnitId(int32_t type, int32_t level) const;
    int32_t animalUnitId(int32_t kind) const;
    int32_t animalBodyUnitId(int32_t kind) const;
    int32_t groundItemUnitId(int32_t kind) const;
    // The generated record of a hero state, made on the first ask: the hero row of (type,
    // quality, elite) with hit points and damage grown by 30 % per level above 1, compounded,
    // then by the two percentages. -1 (logged where the data is at fault) when the hero has no
    // row, its row names no unit record, or the level is below 1.
    int32_t heroUnitId(int32_t type, int32_t quality, int32_t level, bool elite,
                       int32_t damagePercent, int32_t hpPercent);

    const std::vector<BuildingUnitRow>& buildingUnits() const { return m_buildingUnits; }
    const std::vector<SoldierUnitRow>& soldierUnits() const { return m_soldierUnits; }
    const std::vector<HeroUnitRow>& heroUnits() const { return m_heroUnits; }
    const std::vector<AnimalUnitRow>& animalUnits() const { return m_animalUnits; }
    const std::vector<GroundItemUnitRow>& groundItemUnits() const { return m_groundItemUnits; }
    const std::deque<GeneratedHeroUnit>& generatedHeroes() const { return m_generatedHeroes; }

private:
    using HeroKey = std::array<int32_t, 6>;

    void loadUnits();
    void loadIdLists();
    void loadSkills();
    void loadBullets();
    void loadGlobalBuffs();

    std::map<int32_t, UnitInfoEntry> m_units;
    std::map<int32_t, BulletInfoEntry> m_bullets;
    std::map<int32_t, SkillInfoEntry> m_skills;
    std::map<int32_t, cc_engine::cc_global_buff_info> m_globalBuffs;
    std::vector<BuildingUnitRow> m_buildingUnits;
    std::vector<SoldierUnitRow> m_soldierUnits;
    std::vector<HeroUnitRow> m_heroUnits;
    std::vector<AnimalUnitRow> m_animalUnits;
    std::vector<GroundItemUnitRow> m_groundItemUnits;
    // In creation order, so the record of id firstGeneratedUnitId + n is element n. A deque
    // keeps the records in place as it grows: worlds hold pointers to them.
    std::deque<GeneratedHeroUnit> m_generatedHeroes;
    std::map<HeroKey, int32_t> m_generatedIds;
    int32_t m_nextGeneratedId = firstGeneratedUnitId;
};

// Hero figures for the hero screens, from the generated record of (type, quality, level, elite)
// without yellow-point bonuses; 0, logged, for a hero the unit tables cannot make.
// Damage per second as the screens compute it: attack_damage / (attack_interval / 1000 * 30) in
// floats, attack_interval in ticks, truncated; 0 for an interval of 0.
int32_t heroDamagePerSecond(int32_t type, int32_t quality, int32_t level, bool elite);
int32_t heroMaxHp(int32_t type, int32_t quality, int32_t level, bool elite);
// Hits to fill the mana: mp_max / mp_regain in floats, rounded up; 0 for a regain of 0.
int32_t heroSkillFrequency(int32_t type, int32_t quality, int32_t level, bool elite);
