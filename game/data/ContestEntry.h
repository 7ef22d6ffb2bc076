#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NetMsg;

// One opponent of the contest list: id, name, stars already won against it (0..3) and what
// beating it earns in medals and items.
struct ContestEntry {
    uint32_t opponentId = 0;
    std::string name;
    int32_t stars = 0;
    int32_t medalReward = 0;
    int32_t itemReward = 0;
};

// The contest list of NET_SIS_get_contest_data: the changes of opponents made and the five
// opponents (the last is the hub's own card).
struct ContestList {
    static constexpr size_t kEntries = 5;
    static constexpr size_t kEntryBytes = 52;
    static constexpr size_t kNameBytes = 32;
    static constexpr size_t kBytes = 12 + kEntries * kEntryBytes;  // 272

    int32_t refreshCount = 0;
    std::vector<ContestEntry> entries;
};

// The list of the message, read only when it holds all five entries; a name ends at its first
// zero byte within its 32 bytes, and the stars are clamped to 0..3.
std::optional<ContestList> readContestList(const NetMsg& msg);
