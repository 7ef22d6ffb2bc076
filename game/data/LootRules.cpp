/*
 * Computes what buildings and heroes yield, keeping no state of its own. lootOf is the core: one
 * resource of one building, either all that is held or a share times a factor. buildingLootRecord
 * calls it for the three types and adds the storage bonus. levelGapFactor works out a factor from
 * the lobby levels, but nothing here applies it: the caller passes the factor in.
 */
#include "game/data/LootRules.h"

#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"

namespace {

// A storage holding this much or more yields the most a storage can yield.
constexpr uint32_t kStorageLootThreshold = 1000005;
constexpr uint32_t kStorageLootMost = 200000;
constexpr uint32_t kStorageShareDivisor = 5;
constexpr uint32_t kProducerShareDivisor = 2;
// What a gold or wood storage adds to its loot of that resource, times the factor.
constexpr float kStorageBonus = 1000.0f;
// A hero's meat: per level and per quality.
constexpr int32_t kHeroMeatPerLevel = 10;
constexpr int32_t kHeroMeatPerQuality = 20;
constexpr size_t kHeroQualityOffset = 2;
constexpr size_t kHeroLevelOffset = 4;

bool validType(int32_t type) {
    return type >= 0 && type <= 2;
}

uint32_t heldOf(const s_building_info& record, int32_t type) {
    switch (type) {
        case 0: return record.gold;
        case 1: return record.wood;
        case 2: return record.meat;
        default: return 0;
    }
}

uint32_t toUnsigned(float value) {
    // The negated comparison also sends NaN to 0. 4294967040 is the largest float below 2^32; from
    // there on the result is pinned, since converting a float beyond the range is undefined.
    // Fractions are cut off.
    if (!(value > 0.0f)) return 0;
    return value >= 4294967040.0f ? UINT32_MAX : static_cast<uint32_t>(value);
}

int16_t heroField(const std::array<uint8_t, HeroLootRecord::kHeroBytes>& hero, size_t at) {
    // Low byte first, signed: the bytes 0x2C 0x01 give 300, 0xFF 0xFF give -1.
    return static_cast<int16_t>(hero[at] | (hero[at + 1] << 8));
}

}  // namespace

int32_t capacityOf(const s_building_info& record, int32_t type) {
    if (!validType(type)) return 0;
    // The type is merely checked: gold, wood and meat share the one capacity of the kind and
    // level.
    return BuildingData::instance()->maxReserve(record.kind, record.level);
}

float fillRatio(const s_building_info& record, int32_t type) {
    const int32_t capacity = capacityOf(record, type);
    if (capacity == 0) return 0.0f;
    // Not clamped: a record holding more than its capacity gives a ratio above 1.
    return static_cast<float>(heldOf(record, type)) / static_cast<float>(capacity);
}

uint32_t lootOf(const s_building_info& record, int32_t type, bool whole, float factor) {
    if (!validType(type)) return 0;
    const uint32_t held = heldOf(record, type);
    // Comes before the kind is looked at, so even a kind that otherwise yields nothing gives all
    // it holds, and the factor is ignored.
    if (whole) return held;
    switch (record.kind) {
        case PlayerState::kLobby:
        case PlayerState::kGoldStorage:
        case PlayerState::kWoodStorage: {
            // The two branches meet: 1000004 / 5 is 200000 in whole numbers, and 1000005 would be
            // the first to give 200001.
            const uint32_t share =
                held >= kStorageLootThreshold ? kStorageLootMost : held / kStorageShareDivisor;
            return toUnsigned(factor * static_cast<float>(share));
        }
        case PlayerState::kGoldMine:
        case PlayerState::kLoggingCamp:
            return toUnsigned(factor * static_cast<float>(held / kProducerShareDivisor));
        default: return 0;
    }
}

float levelGapFactor(const std::map<uint32_t, s_building_info>& opponentBuildings) {
    return levelGapFactor(opponentBuildings, PlayerState::instance()->lobbyLevel());
}

float levelGapFactor(const std::map<uint32_t, s_building_info>& opponentBuildings, int32_t own) {
    const s_building_info* opponentLobby = nullptr;
    // The first lobby in key order decides; without one the factor is 1.
    for (const auto& entry : opponentBuildings) {
        if (entry.second.kind == PlayerState::kLobby) {
            opponentLobby = &entry.second;
            break;
        }
    }
    if (opponentLobby == nullptr) return 1.0f;
    // The wider gap is tested first, as it would pass the next test too. An own level of 7 gives
    // 0.5 against 5, 0.8 against 6 and 1 against 7.
    if (own >= opponentLobby->level + 2) return 0.5f;
    if (own >= opponentLobby->level + 1) return 0.8f;
    return 1.0f;
}

void buildingLootRecord(BuildingLootRecord& out, const s_building_info& record, bool whole,
                        float factor) {
    out.building = record;
    out.gold = lootOf(record, 0, whole, factor);
    out.wood = lootOf(record, 1, whole, factor);
    out.meat = lootOf(record, 2, whole, factor);
    out.ratio = 1.0f;
    if (whole) return;
    // The bonus does not depend on the amount held: an empty gold storage at factor 0.5 still
    // yields 500. lootOf alone leaves it out.
    if (record.kind == PlayerState::kGoldStorage) out.gold += toUnsigned(factor * kStorageBonus);
    if (record.kind == PlayerState::kWoodStorage) out.wood += toUnsigned(factor * kStorageBonus);
}

void heroLootRecord(HeroLootRecord& out,
                    const std::array<uint8_t, HeroLootRecord::kHeroBytes>& hero, bool whole) {
    out.hero = hero;
    out.gold = 0;
    out.wood = 0;
    // Level 10 and quality 3 give 10 * 10 + 3 * 20 = 160.
    const int32_t meat = heroField(hero, kHeroLevelOffset) * kHeroMeatPerLevel +
                         heroField(hero, kHeroQualityOffset) * kHeroMeatPerQuality;
    // Unlike for a building, whole means no meat here; a negative sum is cut to 0 before it could
    // wrap.
    out.meat = whole || meat < 0 ? 0 : static_cast<uint32_t>(meat);
    out.ratio = 1.0f;
}
