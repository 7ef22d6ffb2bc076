#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "game/data/AchievementRecord.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

// The player's achievement progress. Start-up makes it in its place among the managers. Until
// its screens and messages come, it holds the records it is given, answers the look-ups that
// the profile popup and the main HUD make, and recounts the achievements ready to claim for
// the HUD's badge.
class AchievementManager : public f_singleton<AchievementManager, static_instance_policy>,
                           public ClientStateHolder {
public:
    // Replaces the list's contents with the ids of the unlocked records, in id order.
    void collectUnlocked(std::vector<int32_t>& ids) const {
        ids.clear();
        for (const auto& entry : m_records)
            if (entry.second.unlocked) ids.push_back(entry.first);
    }
    // The record of an id, or null.
    const AchievementRecord* find(int32_t id) const {
        const auto found = m_records.find(id);
        return found == m_records.end() ? nullptr : &found->second;
    }
    void setRecord(const AchievementRecord& record) { m_records[record.id] = record; }

    // Posts AchievementCountEvent with the number ready to claim.
    void recount() const;
    void setReadyCount(int32_t count) { m_ready = count; }

    // No record and none ready, before a new login.
    void reset() override {
        m_records.clear();
        m_ready = 0;
    }

private:
    std::map<int32_t, AchievementRecord> m_records;
    int32_t m_ready = 0;
};
