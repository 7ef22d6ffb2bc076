/*
 * Turns a contest list message into a ContestList by reading fixed offsets, after one size check
 * that covers every read.
 */
#include "game/data/ContestEntry.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "game/foundation/NetReader.h"

namespace {
constexpr size_t kCountAt = 8;
constexpr size_t kFirstEntryAt = 12;
constexpr int32_t kContestEntryMaxStars = 3;
}  // namespace

std::optional<ContestList> readContestList(const NetMsg& msg) {
    const NetReader reader(msg);
    if (reader.size() < ContestList::kBytes) {
        CCLog("contest list: %zu bytes, short of its five opponents", reader.size());
        return std::nullopt;
    }
    ContestList list;
    reader.i32At(kCountAt, list.refreshCount);
    for (size_t i = 0; i < ContestList::kEntries; ++i) {
        // The last entry starts at 12 + 4 * 52 = 220 and ends at 272, exactly kBytes, so the loop
        // stays inside the checked size.
        const size_t at = kFirstEntryAt + i * ContestList::kEntryBytes;
        ContestEntry entry;
        reader.u32At(at, entry.opponentId);
        reader.textAt(at + 8, ContestList::kNameBytes, entry.name);
        reader.i32At(at + 40, entry.stars);
        // A count of 5 becomes 3 and -1 becomes 0.
        entry.stars = std::clamp(entry.stars, 0, kContestEntryMaxStars);
        reader.i32At(at + 44, entry.medalReward);
        reader.i32At(at + 48, entry.itemReward);
        list.entries.push_back(std::move(entry));
    }
    return list;
}
