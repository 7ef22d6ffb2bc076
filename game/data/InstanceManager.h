#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

// The player's progress through the instances. What the player record gives it so far: one
// value of the account's instance state; what the hero shop asks: an instance's record, whose
// progress value tells whether its hero may be bought; what the main HUD asks: whether the
// contest is open.
class InstanceManager : public f_singleton<InstanceManager, static_instance_policy>,
                        public ClientStateHolder {
public:
    struct InstanceRecord {
        int32_t instanceId = 0;
        int32_t progress = 0;
    };

    void setRecordValue(int32_t value) { m_recordValue = value; }
    int32_t recordValue() const { return m_recordValue; }

    // The instance's record, null when the instance is not recorded.
    const InstanceRecord* findRecord(int32_t instanceId) const {
        const auto found = m_records.find(instanceId);
        return found == m_records.end() ? nullptr : &found->second;
    }
    void setRecord(const InstanceRecord& record) { m_records[record.instanceId] = record; }

    bool contestOpen() const { return m_contestOpen; }
    void setContestOpen(bool open) { m_contestOpen = open; }

    // No progress and the contest closed, before a new login.
    void reset() override {
        m_recordValue = 0;
        m_records.clear();
        m_contestOpen = false;
    }

private:
    int32_t m_recordValue = 0;
    std::map<int32_t, InstanceRecord> m_records;
    bool m_contestOpen = false;
};
