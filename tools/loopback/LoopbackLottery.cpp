/*
 * Plays the lottery requests against three rotating pools of reward ids. handle() recognises a
 * request by its message id, takes payment through the caller's callback, turns the pool and
 * appends the answer, and for a draw then lets the caller grant the reward. writeRecord() puts the
 * same pools and refresh counts into the player record, so a record written later shows the turned
 * pools.
 */
#include "tools/loopback/LoopbackLottery.h"

#include <algorithm>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

// The pack's rows of config/RewardData.xml and config/HeroReward.xml that the pools draw.
constexpr LoopbackLottery::Reward kRewards[] = {
    {1, LoopbackLottery::kGold, 500, -1},     {2, LoopbackLottery::kWood, 500, -1},
    {3, LoopbackLottery::kDiamonds, 5, -1},   {4, LoopbackLottery::kItem, 1, 101},
    {11, LoopbackLottery::kGlowItem, 2, 101}, {12, LoopbackLottery::kHero, 1, 1},
};
// Reached through the param of a hero reward: reward 12 has param 1, which leads to row 1 here, a
// hero of type 11.
constexpr LoopbackLottery::HeroReward kHeroRewards[] = {{1, 11, 1, 1, 0}, {2, 12, 1, 1, 0}};

// Fills 24 bytes from offset, six ids of 4 bytes each.
void writePool(NetWriter& message, size_t offset, const LoopbackLottery::Pool& pool) {
    for (size_t place = 0; place < pool.size(); ++place)
        message.u32At(offset + 4 * place, pool[place]);
}

}  // namespace

const LoopbackLottery::Reward* LoopbackLottery::reward(uint32_t id) {
    for (const Reward& row : kRewards)
        if (row.id == id) return &row;
    return nullptr;
}

const LoopbackLottery::HeroReward* LoopbackLottery::heroReward(int32_t id) {
    for (const HeroReward& row : kHeroRewards)
        if (row.id == id) return &row;
    return nullptr;
}

bool LoopbackLottery::handle(uint32_t id, const Bytes& request, int32_t price, const Payment& pay,
                             const Win& win, std::vector<Bytes>& answered) {
    if (id == messageId("NET_SIC_normal_diamond_lottery")) {
        // The order matters: with answers off, pay is not called, so nothing is taken and the pool
        // does not turn. True still tells the caller that the request was a lottery's.
        if (!m_answered || !pay(price)) return true;
        Pool& pool = m_pools[kDiceKind];
        // Read before the turn, which moves it to the end: {1, 2, 3, 4, 11, 12} draws 1 and
        // becomes {2, 3, 4, 11, 12, 1}, the order the result carries.
        const uint32_t drawn = pool[0];
        std::rotate(pool.begin(), pool.begin() + 1, pool.end());
        NetWriter result("NET_SIS_lottery_result", kAnswerBytes);
        result.u8At(8, m_diceResultKind);
        writePool(result, 9, pool);
        result.u32At(33, drawn);
        answered.push_back(result.bytes());
        // Called after the result is queued, so the grant's messages follow it.
        if (const Reward* won = reward(drawn)) win(*won, answered);
        return true;
    }
    if (id != messageId("NET_SIC_refresh_lottery_id")) return false;
    const NetReader r(request.data(), request.size());
    uint8_t kind = 0;
    if (!m_answered || request.size() < kRefreshRequestBytes || !r.u8At(8, kind) ||
        kind >= m_pools.size())
        return true;
    // Counted for each kind apart. Only free refreshes raise the count, so it stops at 3 and later
    // ones must be paid.
    const bool free = m_refreshes[kind] < kFreeRefreshes;
    if (!free && !pay(price)) return true;
    if (free) ++m_refreshes[kind];
    Pool& pool = m_pools[kind];
    std::rotate(pool.begin(), pool.begin() + 1, pool.end());
    NetWriter refreshed("NET_SIS_refresh_lottery_id", kAnswerBytes);
    refreshed.u32At(8, free ? 1 : 0);
    refreshed.u8At(12, kind);
    writePool(refreshed, 13, pool);
    answered.push_back(refreshed.bytes());
    return true;
}

void LoopbackLottery::writeRecord(NetWriter& data, size_t recordOffset) const {
    for (size_t kind = 0; kind < m_pools.size(); ++kind) {
        // Each pool takes 24 bytes: the three start at 213, 237 and 261 and end at 285, where the
        // refresh counts begin.
        writePool(data, recordOffset + kRecordPools + 4 * m_pools[kind].size() * kind,
                  m_pools[kind]);
        data.i16At(recordOffset + kRecordRefreshes + 2 * kind, m_refreshes[kind]);
    }
}
