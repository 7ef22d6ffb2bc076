#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class NetWriter;

// The lotteries' side of the loopback game server: the three pools of six rewards (rows of the
// sample pack's config/RewardData.xml) and the free refreshes used, served in the player
// record. A dice draw (NET_SIC_normal_diamond_lottery) wins the places of the dice pool in
// turn and turns the pool by one place (NET_SIS_lottery_result); a refresh
// (NET_SIC_refresh_lottery_id: +8 the kind; a shorter request or a kind above 2 is dropped)
// turns the kind's pool by one place, free while fewer than three were used
// (NET_SIS_refresh_lottery_id). Draws and paid refreshes take their price when the player
// holds it; one he does not hold is not answered. Not thread-safe: the world guards it.
class LoopbackLottery {
public:
    using Bytes = std::vector<uint8_t>;
    using Pool = std::array<uint32_t, 6>;
    // Where the player record keeps the pools (18 u32) and the refreshes used (3 i16).
    static constexpr size_t kRecordPools = 213;
    static constexpr size_t kRecordRefreshes = 285;
    static constexpr uint32_t kAnswerBytes = 37;
    static constexpr size_t kRefreshRequestBytes = 9;
    static constexpr int16_t kFreeRefreshes = 3;

    // Takes the price from the player: false when he does not hold it.
    using Payment = std::function<bool(int32_t price)>;

    // True when the request was a lottery's; its answers (none while answers are off, or for a
    // draw or paid refresh not paid) go to answered.
    bool handle(uint32_t id, const Bytes& request, int32_t price, const Payment& pay,
                std::vector<Bytes>& answered);
    // Writes the pools and the refreshes used into the player record that starts at offset.
    void writeRecord(NetWriter& data, size_t recordOffset) const;

    // Off: draws and refreshes are read but not answered (a test answers them itself).
    void setAnswered(bool on) { m_answered = on; }
    const Pool& pool(size_t kind) const { return m_pools[kind]; }
    int16_t refreshesUsed(size_t kind) const { return m_refreshes[kind]; }

private:
    std::array<Pool, 3> m_pools{{{1, 2, 3, 4, 1, 2}, {1, 2, 3, 4, 1, 2}, {1, 2, 3, 4, 11, 12}}};
    std::array<int16_t, 3> m_refreshes{};
    size_t m_draws = 0;
    bool m_answered = true;
};
