#pragma once
#include <array>
#include <cstdint>

#include "game/data/PlayerRecord.h"
#include "game/foundation/f_singleton.h"

// The treasures on the village map. What the player record gives it: the number of treasures of
// each of the three kinds and the base time and seconds of their refresh.
class TreasureManager : public f_singleton<TreasureManager, static_instance_policy> {
public:
    static constexpr size_t kCounts = 112;
    static constexpr size_t kRefreshBase = 124;
    static constexpr size_t kRefreshSeconds = 128;

    void resetFromRecord(const PlayerRecord& record) {
        for (size_t kind = 0; kind < m_counts.size(); ++kind)
            m_counts[kind] = record.i32At(kCounts + 4 * kind);
        m_refreshBase = record.timeAt(kRefreshBase);
        m_refreshSeconds = record.i32At(kRefreshSeconds);
    }
    int32_t count(size_t kind) const { return m_counts.at(kind); }
    const tagDWORDTime& refreshBase() const { return m_refreshBase; }
    int32_t refreshSeconds() const { return m_refreshSeconds; }

private:
    std::array<int32_t, 3> m_counts{};
    tagDWORDTime m_refreshBase;
    int32_t m_refreshSeconds = 0;
};
