#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tools/loopback/LoopbackPlayerFile.h"

class NetWriter;

// The store's side of the loopback game server: the goods of the beginners' chain the player
// bought last (NET_SIC_shop_change: +8 the goods id; a shorter request is dropped) and his
// recharge totals, served in the player record, which a paid pack raises (the player file's
// "pack" lines). Not thread-safe: the world guards it.
class LoopbackStore {
public:
    static constexpr size_t kRechargeBytes = 20;

    using Bytes = std::vector<uint8_t>;
    static constexpr size_t kShopChangeBytes = 12;
    // Where the player record keeps the chain's goods and the recharged diamonds and money.
    static constexpr size_t kRecordShopId = 147;
    static constexpr size_t kRecordRechargedDiamonds = 151;
    static constexpr size_t kRecordRechargedMoney = 155;

    explicit LoopbackStore(const LoopbackPlayerFile& player = LoopbackPlayerFile())
        : m_packs(player.packs) {}

    // A paid pack's purchase: the totals rise by it and it is returned, with its
    // NET_SIS_recharge (+8 the diamonds, +12 the money, +16 and +18 the first-recharge fields,
    // left 0); none for goods that are not a pack.
    std::optional<LoopbackPlayerFile::Pack> recharge(int32_t goods, Bytes& message);
    // True when the request was the store's.
    bool handle(uint32_t id, const Bytes& request);
    // Writes the chain's goods and the totals into the player record that starts at offset.
    void writeRecord(NetWriter& data, size_t recordOffset) const;

    int32_t shopId() const { return m_shopId; }

private:
    std::map<int32_t, LoopbackPlayerFile::Pack> m_packs;
    int32_t m_shopId = -1;  // none bought yet
    int32_t m_rechargedDiamonds = 0;
    int32_t m_rechargedMoney = 0;
};
