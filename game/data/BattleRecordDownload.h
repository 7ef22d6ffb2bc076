#pragma once
#include <cstdint>
#include <vector>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// The battle records the player can replay and their download. Start-up makes it in its place
// among the managers. What the main HUD asks of it so far: the requests of the defence (kind 1)
// and attack (kind 0) lists, kept in order until the lists are fetched, and the defence
// records' times; the rest comes with the battle screens.
class BattleRecordDownload : public f_singleton<BattleRecordDownload, static_instance_policy>,
                             public ClientStateHolder {
public:
    static constexpr int32_t kAttackRecords = 0;
    static constexpr int32_t kDefenceRecords = 1;

    struct DefenceRecord {
        tagDWORDTime time;  // when the attack happened
    };

    void request(int32_t kind) { m_requests.push_back(kind); }
    const std::vector<int32_t>& requests() const { return m_requests; }

    const std::vector<DefenceRecord>& defenceRecords() const { return m_defence; }
    void setDefenceRecords(std::vector<DefenceRecord> records) { m_defence = std::move(records); }

    // No list asked or held, before a new login.
    void reset() override {
        m_requests.clear();
        m_defence.clear();
    }

private:
    std::vector<int32_t> m_requests;
    std::vector<DefenceRecord> m_defence;
};
