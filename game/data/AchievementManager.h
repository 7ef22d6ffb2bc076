#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_singleton.h"

// The player's achievement progress. Start-up makes it in its place among the managers. What
// the main HUD asks of it so far: an achievement's entry (its table row and the step reached,
// 0 to 3) and the recount of the achievements ready to claim, which posts
// AchievementCountEvent; the progress itself comes with the achievement screens.
class AchievementManager : public f_singleton<AchievementManager, static_instance_policy> {
public:
    struct Entry {
        int32_t rowId = 0;
        int32_t level = 0;
    };

    // The entry of an achievement id, null when the player has none.
    const Entry* find(int32_t id) const {
        const auto found = m_entries.find(id);
        return found == m_entries.end() ? nullptr : &found->second;
    }
    void setEntry(int32_t id, const Entry& entry) { m_entries[id] = entry; }

    // Posts AchievementCountEvent with the number ready to claim.
    void recount() const;
    void setReadyCount(int32_t count) { m_ready = count; }

private:
    std::map<int32_t, Entry> m_entries;
    int32_t m_ready = 0;
};
