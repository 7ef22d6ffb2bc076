#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class NetWriter;

// The lotteries' side of the loopback game server: the three pools of six rewards (rows of the
// sample pack's config/RewardData.xml) and the free refreshes used, served in the player
// record. A dice draw (NET_SIC_normal_diamond_lottery) wins the first place of the dice pool
// and turns the pool by one place (NET_SIS_lottery_result), so that draw after draw wins each
// reward of the pool in turn; it hands the reward won to the world, which grants it as a game
// server does. A refresh (NET_SIC_refresh_lottery_id: +8 the kind; a shorter request or a kind
// above 2 is dropped) turns the kind's pool by one place, free while fewer than three were used
// (NET_SIS_refresh_lottery_id). Draws and paid refreshes take their price when the player
// holds it; one he does not hold is not answered. A test may have the dice results name another
// kind than the dice's, a result the game cannot apply to its draw (the draw is paid and granted
// all the same). Not thread-safe: the world guards it.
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
    static constexpr uint8_t kDiceKind = 2;

    // What a pool reward gives: the pack's reward row (type 1 gold, 2 wood, 3 diamonds, 4 and 5
    // num of the item param, 6 the hero of hero reward param).
    struct Reward {
        uint32_t id;
        int32_t type;
        int32_t num;
        int32_t param;
    };
    enum RewardType { kGold = 1, kWood = 2, kDiamonds = 3, kItem = 4, kGlowItem = 5, kHero = 6 };
    // A hero reward's hero, as the pack's config/HeroReward.xml gives it.
    struct HeroReward {
        int32_t id;
        int16_t type;
        int16_t quality;
        int16_t star;
        int32_t elite;
    };
    // The rows of the pack that the pools hold; null for another id.
    static const Reward* reward(uint32_t id);
    static const HeroReward* heroReward(int32_t id);

    // Takes the price from the player: false when he does not hold it.
    using Payment = std::function<bool(int32_t price)>;
    // Grants the reward won; the messages that tell the game go to answered.
    using Win = std::function<void(const Reward& won, std::vector<Bytes>& answered)>;

    // True when the request was a lottery's; its answers (none while answers are off, or for a
    // draw or paid refresh not paid) go to answered: a draw's result, then what its grant tells.
    bool handle(uint32_t id, const Bytes& request, int32_t price, const Payment& pay,
                const Win& win, std::vector<Bytes>& answered);
    // Writes the pools and the refreshes used into the player record that starts at offset.
    void writeRecord(NetWriter& data, size_t recordOffset) const;

    // Off: draws and refreshes are read but not answered (a test answers them itself).
    void setAnswered(bool on) { m_answered = on; }
    // The kind byte of the dice results from now on: kDiceKind, the default, or another kind.
    void setDiceResultKind(uint8_t kind) { m_diceResultKind = kind; }
    const Pool& pool(size_t kind) const { return m_pools[kind]; }
    int16_t refreshesUsed(size_t kind) const { return m_refreshes[kind]; }

private:
    std::array<Pool, 3> m_pools{{{1, 2, 3, 4, 1, 2}, {1, 2, 3, 4, 1, 2}, {1, 2, 3, 4, 11, 12}}};
    std::array<int16_t, 3> m_refreshes{};
    bool m_answered = true;
    uint8_t m_diceResultKind = kDiceKind;
};
