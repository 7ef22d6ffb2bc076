#pragma once
#include <array>
#include <cstdint>
#include <map>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// What reaching one research level of a soldier type takes.
struct UpgradeSoldierLevel {
    int32_t uplevel_time = 0;    // seconds
    int32_t cost = 0;            // gold
    int32_t research_level = 0;  // level of the research building it needs
};

// The research levels of one soldier type: entry L holds the terms of reaching level L, for
// 2 <= L <= levelCount (entry 0 is never read, entry 1 is the level every type starts at).
struct UpgradeSoldierType {
    static constexpr int32_t kMaxLevel = 9;
    int32_t type = 0;  // 0-based
    int32_t levelCount = 0;
    std::array<UpgradeSoldierLevel, kMaxLevel + 1> levels{};

    // True when level is one a research can reach: 2 to levelCount (rows repeating a level
    // count twice, so the entries bound it too).
    bool reaches(int32_t level) const {
        return level >= 2 && level <= levelCount && level <= kMaxLevel;
    }
};

// The soldier research table ("config/table/PrivatesResearchInfo.xml", rows by "id"): per
// 0-based soldier type ("type" 1 to 12, less 1) its levels ("level", 1 to 9). Rows of a type or
// level outside those ranges are logged and skipped. Records stay valid until the next clear.
class UpgradeSoldierData : public f_data_base,
                           public f_singleton<UpgradeSoldierData, static_instance_policy> {
public:
    void clear() override;
    void load() override;

    const UpgradeSoldierType* find(int32_t type) const;
    // The gold and seconds of reaching a level; a level the type cannot reach (1, above its
    // count) or a type without rows is a programming error and traps: callers check reaches().
    int32_t levelCost(int32_t type, int32_t level) const;
    int32_t uplevelTime(int32_t type, int32_t level) const;
    // The research-building level that reaching the level needs; traps as levelCost does.
    int32_t researchLevel(int32_t type, int32_t level) const;

private:
    const UpgradeSoldierLevel& entry(int32_t type, int32_t level) const;

    std::map<int32_t, UpgradeSoldierType> m_types;
};
