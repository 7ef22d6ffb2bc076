/*
 * Fills the combat tables from XML and answers lookups on them by id, by (type, level) or by game
 * object. load reads the unit records first, then the id lists, skills, bullets and global buffs.
 * A hero has no finished record in the files: heroUnitId finds its row, copies the base unit
 * record, grows the copy through grownHeroFigure and gives it the next generated id, which
 * unitInfo later turns back into a position in the deque. The hero screen functions at the end
 * take the same path with both bonuses at 0. Emptying the deque, the id cache and the counter
 * together keeps ids and positions in step.
 */
#include "game/data/CombatUnitData.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/CCCommon.h"
#include "game/data/TableRow.h"
#include "game/data/TruncatedFloat.h"
#include "game/data/my_key_value_source.h"
#include "game/foundation/DataTableRegistry.h"
#include "game/sim/cc_math.h"

using cc_engine::cc_global_buff_info;

namespace {

const DataTableRegistration<CombatUnitData> s_combatUnitDataRegistration("CombatUnitData");

constexpr char kUnitsPath[] = "config/CombatUnitDataClient.xml";
constexpr char kBuildingUnitsPath[] = "config/BuildingUnit.xml";
constexpr char kSoldierUnitsPath[] = "config/SoldierUnit.xml";
constexpr char kHeroUnitsPath[] = "config/HeroUnit.xml";
constexpr char kAnimalUnitsPath[] = "config/AnimalUnit.xml";
constexpr char kGroundItemUnitsPath[] = "config/GroundItemUnit.xml";
constexpr char kSkillsPath[] = "config/CombatSkillInfo.xml";
constexpr char kBulletsPath[] = "config/CombatBulletInfo.xml";
constexpr char kGlobalBuffsPath[] = "config/CombatGlobalBuff.xml";

// A hero's figures grow by 13/10 per level above 1. From this many levels on, any figure but 0
// grows past 100 x 2^31 (1.3^110 is about 3.4e12), beyond what a percentage of at least 1 %
// can bring back into 32 bits.
constexpr int32_t kSaturatingGrowthLevels = 110;
// A grown figure at or above this saturates whatever the percentage: 2^62 / 100 is far beyond
// 32 bits, and below it the product with a 33-bit percentage fits in 128 bits.
constexpr uint64_t kSaturatingMagnitude = uint64_t{1} << 62;

// Clamps before narrowing, because a plain cast would keep only the low 32 bits: 2^32 + 5 would
// come out as 5.
int32_t saturated(__int128 value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// floor(magnitude * 13^n / 10^n) exactly, in 32-bit limbs (least significant first); false
// when it reaches kSaturatingMagnitude.
bool grownMagnitude(uint64_t magnitude, int32_t n, uint64_t& grown) {
    // Starts with two limbs even when the upper one is 0, and limbs are only ever added, so
    // limbs[0] and limbs[1] exist at the end for any input.
    std::vector<uint32_t> limbs = {static_cast<uint32_t>(magnitude),
                                   static_cast<uint32_t>(magnitude >> 32)};
    // All multiplications come before the first division, so no fraction is lost on the way. For 5
    // grown twice, 5 * 169 / 100 gives 8, while rounding down after each step would give 6 and
    // then 7.
    for (int32_t step = 0; step < n; ++step) {
        uint64_t carry = 0;
        for (uint32_t& limb : limbs) {
            // The carry never exceeds 12, since (2^32 - 1) * 13 + 12 is below 13 * 2^32, so the
            // 64-bit product cannot overflow.
            const uint64_t product = uint64_t{limb} * 13 + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        // What is left after the top limb becomes a new limb; without it the number would lose its
        // highest digits.
        if (carry != 0) limbs.push_back(static_cast<uint32_t>(carry));
    }
    // Dividing by 10 n times floors as dividing by 10^n once.
    for (int32_t step = 0; step < n; ++step) {
        // Long division from the most significant limb down. The remainder is at most 9 and
        // becomes the high half of the next part, so each part is below 10 * 2^32 and its quotient
        // fits in one limb again.
        uint64_t remainder = 0;
        for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
            const uint64_t part = (remainder << 32) | *limb;
            *limb = static_cast<uint32_t>(part / 10);
            remainder = part % 10;
        }
    }
    // A nonzero limb beyond the second means a value of at least 2^64, already past the saturation
    // bound. In that case grown is left unwritten, so callers must test the result before using
    // it.
    for (size_t i = 2; i < limbs.size(); ++i)
        if (limbs[i] != 0) return false;
    grown = (uint64_t{limbs[1]} << 32) | limbs[0];
    return grown < kSaturatingMagnitude;
}

// value * 13^n / 10^n, then * (100 + percent) / 100, each division truncating toward zero, as
// exact integers, with a result beyond 32 bits held at INT32_MAX (INT32_MIN when negative).
// Where no step of it overflows 64 bits this is what the plain 64-bit computation gives.
int32_t grownHeroFigure(int32_t value, int32_t n, int32_t percent) {
    // Summed in 64 bits, because 100 + percent can exceed 32 bits for a percentage near INT32_MAX.
    const int64_t factor = int64_t{100} + percent;
    // Zero has to be settled before the saturating branch: a percentage of -100 gives 0 at any
    // level, where the branch below would answer INT32_MIN or INT32_MAX.
    if (value == 0 || factor == 0) return 0;
    // A percentage below -100 makes the factor negative and flips the sign, so the direction of
    // saturation depends on both operands.
    const bool negative = (value < 0) != (factor < 0);
    // Widened before taking the absolute value, as the magnitude of INT32_MIN does not fit in 32
    // bits.
    const uint64_t magnitude = static_cast<uint64_t>(std::llabs(int64_t{value}));
    uint64_t grown = 0;
    // The level test comes first so that the limb loops, whose cost rises with n, run for at most
    // 109 steps however large the level is.
    if (n >= kSaturatingGrowthLevels || !grownMagnitude(magnitude, n, grown))
        return negative ? INT32_MIN : INT32_MAX;
    // The sign returns before the percentage is applied, so that the division by 100 truncates
    // toward zero. A value of 1000 with n = 2 and 10 percent grows to 1690, then 1690 * 110 / 100
    // gives 1859.
    const __int128 signedGrown = value < 0 ? -static_cast<__int128>(grown) : grown;
    return saturated(signedGrown * factor / 100);
}

// Returns a pointer to the map's own element. Inserting other keys into a std::map does not move
// it, so it holds until that element is erased or the map is cleared.
template <class Record>
const Record* findIn(const std::map<int32_t, Record>& records, int32_t key) {
    const auto found = records.find(key);
    return found == records.end() ? nullptr : &found->second;
}

// The generated record of a hero state without bonuses, for the hero screens; null, logged,
// when the unit tables cannot make it.
const UnitInfoEntry* heroRecord(int32_t type, int32_t quality, int32_t level, bool elite) {
    CombatUnitData& data = *CombatUnitData::instance();
    const int32_t id = data.heroUnitId(type, quality, level, elite, 0, 0);
    // The id is tested before the lookup because load only refuses ids that are too high, so a
    // unit row could itself carry a negative id.
    const UnitInfoEntry* entry = id < 0 ? nullptr : data.unitInfo(id);
    if (entry == nullptr)
        CCLog("hero %d quality %d level %d: no unit record; its figures show 0", type, quality,
              level);
    return entry;
}

}  // namespace

void CombatUnitData::clear() {
    m_units.clear();
    m_bullets.clear();
    m_skills.clear();
    m_globalBuffs.clear();
    m_buildingUnits.clear();
    m_soldierUnits.clear();
    m_heroUnits.clear();
    m_animalUnits.clear();
    m_groundItemUnits.clear();
    m_generatedHeroes.clear();
    m_generatedIds.clear();
    // unitInfo uses the distance from firstGeneratedUnitId as a deque position, so numbering must
    // restart whenever the deque is emptied.
    m_nextGeneratedId = firstGeneratedUnitId;
}

// Adds to what the containers already hold and clears nothing itself: a unit id already present
// keeps its record, and id rows are appended to the lists.
void CombatUnitData::load() {
    // Without its unit records the table reads nothing else.
    if (!readTableRows(kUnitsPath, "id", [this](const TableRow& row) {
            UnitInfoEntry entry;
            read_unit_info(entry, my_key_value_source(row.store(), row.key()));
            // unitInfo searches the file's units before the generated heroes, so a file record in
            // this range would hide the hero that is given the same id.
            if (entry.id >= firstGeneratedUnitId) {
                CCLog("%s: row %s has unit id %d, in the generated heroes' range; passed over",
                      kUnitsPath, row.key().c_str(), entry.id);
                // Leaves only the row callback, not load.
                return;
            }
            entry.isGround = row.integer("is_ground") != 0;
            entry.view = row.text("view");
            entry.baseView = row.text("base_view");
            entry.animSpeed = row.text("anim_speed");
            entry.redView = row.text("red_view");
            entry.greenView = row.text("green_view");
            entry.explodeEffect = row.text("explode_effect");
            entry.attackHitEffect = row.text("attack_hit_effect");
            entry.mammonEffect = row.text("mammon_effect");
            entry.pbOffset = row.real("pb_offset");
            entry.infoOffset = row.real("info_offset");
            entry.hpBarOffset = row.real("hp_bar_offset", 80.0f);
            // emplace keeps the first row of an id, unlike skills, bullets and global buffs, where
            // the last one wins.
            m_units.emplace(entry.id, std::move(entry));
        }))
        return;
    loadIdLists();
    loadSkills();
    loadBullets();
    loadGlobalBuffs();
}

// Rows are kept in file order because the lookups take the first match. No read result is checked
// here: a list that receives no rows simply makes its lookups answer -1.
void CombatUnitData::loadIdLists() {
    readTableRows(kBuildingUnitsPath, "id", [this](const TableRow& row) {
        m_buildingUnits.push_back({row.integer("type"), row.integer("level"), row.integer("ins_id"),
                                   row.integer("unit_type_id")});
    });
    readTableRows(kSoldierUnitsPath, "id", [this](const TableRow& row) {
        m_soldierUnits.push_back(
            {row.integer("type"), row.integer("level"), row.integer("unit_type_id")});
    });
    readTableRows(kHeroUnitsPath, "id", [this](const TableRow& row) {
        m_heroUnits.push_back({row.integer("type"), row.integer("level"), row.integer("elite") != 0,
                               row.integer("unit_type_id"), row.integer("hp_inc"),
                               row.integer("damage_inc")});
    });
    readTableRows(kAnimalUnitsPath, "id", [this](const TableRow& row) {
        m_animalUnits.push_back(
            {row.integer("type"), row.integer("unit_type_id"), row.integer("body_unit_type_id")});
    });
    readTableRows(kGroundItemUnitsPath, "id", [this](const TableRow& row) {
        m_groundItemUnits.push_back({row.integer("type"), row.integer("unit_type_id")});
    });
}

// A later row of the same type and level replaces the earlier one.
void CombatUnitData::loadSkills() {
    readTableRows(kSkillsPath, "id", [this](const TableRow& row) {
        const int32_t type = row.integer("type");
        const int32_t level = row.integer("level");
        // The bounds keep the combined key unique. Without them type 2 level 1005 would give 3005,
        // the key of type 3 level 5.
        if (type < 0 || type >= kSkillLevels || level < 0 || level >= kSkillLevels) {
            CCLog("%s: row %s has skill type %d level %d, outside 0 to %d; passed over",
                  kSkillsPath, row.key().c_str(), type, level, kSkillLevels - 1);
            return;
        }
        SkillInfoEntry entry;
        read_skill_info(entry, my_key_value_source(row.store(), row.key()));
        entry.effect = row.text("effect");
        entry.beattackEffect = row.text("beattack_effect");
        entry.stateEffect1 = row.text("state_effect_1");
        entry.stateEffect2 = row.text("state_effect_2");
        entry.stateEffect3 = row.text("state_effect_3");
        entry.linkEffect = row.text("link_effect");
        entry.linkEffectTime = row.real("link_effect_time");
        entry.delayTime = row.real("delay_time");
        // Type 12 level 3 is stored under 12003; the highest key is 999999.
        m_skills[type * kSkillLevels + level] = std::move(entry);
    });
}

// A later row of the same type replaces the earlier one. A bullet the simulation cannot fly
// (its flight divides by the speed) is passed over, so the unit that fires it hits directly.
void CombatUnitData::loadBullets() {
    readTableRows(kBulletsPath, "id", [this](const TableRow& row) {
        const int32_t type = row.integer("type");
        BulletInfoEntry entry;
        read_bullet_info(entry, my_key_value_source(row.store(), row.key()));
        // Tested before anything is stored, so a row passed over here leaves an earlier usable row
        // of the same type in place.
        if (!cc_engine::bullet_info_flies(entry)) {
            CCLog("%s: row %s gives bullet type %d speed 0; passed over", kBulletsPath,
                  row.key().c_str(), type);
            return;
        }
        entry.view = row.text("view");
        entry.hitEffect = row.text("hit_effect");
        entry.g = row.real("g");
        entry.maxHeight = row.real("max_height");
        entry.scale = row.real("scale", 1.0f);
        entry.onTop = row.integer("on_top") != 0;
        entry.adjustDir = row.integer("adjust_dir") != 0;
        entry.flip = row.integer("flip") != 0;
        entry.shake = row.integer("shake") != 0;
        entry.simLength = row.integer("sim_length") != 0;
        // The key is the type column, not the row's id, because bulletInfo is asked by type.
        m_bullets[type] = std::move(entry);
    });
}

// A later row of the same id replaces the earlier one.
void CombatUnitData::loadGlobalBuffs() {
    readTableRows(kGlobalBuffsPath, "id", [this](const TableRow& row) {
        cc_global_buff_info info;
        read_global_buff_info(info, my_key_value_source(row.store(), row.key()));
        m_globalBuffs[row.integer("id")] = info;
    });
}

const UnitInfoEntry* CombatUnitData::unitInfo(int32_t id) const {
    if (const UnitInfoEntry* entry = findIn(m_units, id)) return entry;
    // Must precede the subtraction: a smaller id would give a negative distance, which becomes a
    // huge size_t.
    if (id < firstGeneratedUnitId) return nullptr;
    // Id 8000002 leads to element 2, the third hero made since the last clear.
    const size_t index = static_cast<size_t>(id - firstGeneratedUnitId);
    return index < m_generatedHeroes.size() ? &m_generatedHeroes[index].entry : nullptr;
}

const SkillInfoEntry* CombatUnitData::skillInfo(int32_t skillType, int32_t skillLevel) const {
    // The same bounds as in loadSkills. Without them a request for type 1 level 1000 would find
    // the record of type 2 level 0.
    if (skillType < 0 || skillType >= kSkillLevels || skillLevel < 0 || skillLevel >= kSkillLevels)
        return nullptr;
    return findIn(m_skills, skillType * kSkillLevels + skillLevel);
}

const BulletInfoEntry* CombatUnitData::bulletInfo(int32_t bulletType) const {
    return findIn(m_bullets, bulletType);
}

const cc_global_buff_info* CombatUnitData::globalBuffInfo(int32_t id) const {
    return findIn(m_globalBuffs, id);
}

// The offset is added to the id of the matching row without checking that such a unit record
// exists: a row with unit id 500 and an offset of 3 gives 503.
int32_t CombatUnitData::buildingUnitId(int32_t kind, int32_t level, int32_t offset) const {
    for (const BuildingUnitRow& row : m_buildingUnits)
        if (row.type == kind && row.level == level && row.insId == 0)
            return cc_engine::add32(row.unitTypeId, offset);
    return -1;
}

int32_t CombatUnitData::instanceBuildingUnitId(int32_t insId, int32_t kind, int32_t level) const {
    for (const BuildingUnitRow& row : m_buildingUnits)
        if (row.insId == insId && row.type == kind && row.level == level) return row.unitTypeId;
    return -1;
}

int32_t CombatUnitData::soldierUnitId(int32_t type, int32_t level) const {
    for (const SoldierUnitRow& row : m_soldierUnits)
        if (row.type == type && row.level == level) return row.unitTypeId;
    return -1;
}

int32_t CombatUnitData::animalUnitId(int32_t kind) const {
    for (const AnimalUnitRow& row : m_animalUnits)
        if (row.type == kind) return row.unitTypeId;
    return -1;
}

// Reads the other id column of the row animalUnitId picks, so both answers for a kind belong
// together.
int32_t CombatUnitData::animalBodyUnitId(int32_t kind) const {
    for (const AnimalUnitRow& row : m_animalUnits)
        if (row.type == kind) return row.bodyUnitTypeId;
    return -1;
}

int32_t CombatUnitData::groundItemUnitId(int32_t kind) const {
    for (const GroundItemUnitRow& row : m_groundItemUnits)
        if (row.type == kind) return row.unitTypeId;
    return -1;
}

int32_t CombatUnitData::heroUnitId(int32_t type, int32_t quality, int32_t level, bool elite,
                                   int32_t damagePercent, int32_t hpPercent) {
    // The level comes with the hero's record from the server.
    if (level < 1) {
        // A level of 0 would make the growth count -1; the loops of grownMagnitude would then not
        // run at all, and the hero would pass with level 1 figures.
        CCLog("hero %d: level %d is below 1; no unit record", type, level);
        return -1;
    }
    // Holds every argument that shapes the record. An input added to the growth must join this
    // key, or heroes in different states would share one record.
    const HeroKey key = {type, quality, level, elite ? 1 : 0, damagePercent, hpPercent};
    const auto cached = m_generatedIds.find(key);
    // Only successes are cached, so a state that failed is searched for again on each ask.
    if (cached != m_generatedIds.end()) return cached->second;

    const HeroUnitRow* heroRow = nullptr;
    for (const HeroUnitRow& row : m_heroUnits) {
        // The row's level column is compared with the quality; the hero's own level plays no part
        // in choosing the row, only in the growth below.
        if (row.type == type && row.level == quality && row.elite == elite) {
            heroRow = &row;
            break;
        }
    }
    if (heroRow == nullptr) return -1;
    const UnitInfoEntry* base = findIn(m_units, heroRow->unitTypeId);
    if (base == nullptr) {
        CCLog("%s: hero %d quality %d names unit %d, which %s lacks", kHeroUnitsPath, type, quality,
              heroRow->unitTypeId, kUnitsPath);
        return -1;
    }

    // The id is taken after the last failing return and directly before the push, so ids have no
    // gaps and each matches its element's position.
    const int32_t id = m_nextGeneratedId++;
    // The base record is copied, since other states of the hero and direct lookups still read the
    // original.
    m_generatedHeroes.push_back({type, quality, level, elite, damagePercent, hpPercent, *base});
    GeneratedHeroUnit& hero = m_generatedHeroes.back();
    // Level 1 gives 0 steps, so only the percentages act on the base figures.
    const int32_t growth = level - 1;
    hero.entry.hp_max = grownHeroFigure(hero.entry.hp_max, growth, hpPercent);
    hero.entry.attack_damage = grownHeroFigure(hero.entry.attack_damage, growth, damagePercent);
    hero.entry.skill_level = quality;
    // The copy still carries the base unit's id; replacing it makes the record agree with the id
    // it is found under.
    hero.entry.id = id;
    m_generatedIds.emplace(key, id);
    return id;
}

int32_t heroDamagePerSecond(int32_t type, int32_t quality, int32_t level, bool elite) {
    const UnitInfoEntry* entry = heroRecord(type, quality, level, elite);
    if (entry == nullptr) return 0;
    // An interval of 50 gives 1.5, so a damage of 100 yields 66.67, shown as 66.
    const float intervalSeconds = static_cast<float>(entry->attack_interval) / 1000.0f * 30.0f;
    // Exact comparison is enough, as even an interval of 1 gives about 0.03.
    if (intervalSeconds == 0.0f) return 0;
    return truncatedToInt32(static_cast<float>(entry->attack_damage) / intervalSeconds);
}

// Asks with the same key as the other two figures, so all three read one generated record.
int32_t heroMaxHp(int32_t type, int32_t quality, int32_t level, bool elite) {
    const UnitInfoEntry* entry = heroRecord(type, quality, level, elite);
    return entry ? entry->hp_max : 0;
}

int32_t heroSkillFrequency(int32_t type, int32_t quality, int32_t level, bool elite) {
    const UnitInfoEntry* entry = heroRecord(type, quality, level, elite);
    if (entry == nullptr || entry->mp_regain == 0) return 0;
    // Both operands are converted before dividing so that the fraction survives until ceil: 100
    // over 30 gives 3.33 and is rounded up to 4.
    return truncatedToInt32(
        std::ceil(static_cast<float>(entry->mp_max) / static_cast<float>(entry->mp_regain)));
}
