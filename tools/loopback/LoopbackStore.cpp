#include "tools/loopback/LoopbackStore.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

bool LoopbackStore::handle(uint32_t id, const Bytes& request) {
    if (id != messageId("NET_SIC_shop_change")) return false;
    const NetReader r(request.data(), request.size());
    int32_t goods = 0;
    if (request.size() >= kShopChangeBytes && r.i32At(8, goods)) m_shopId = goods;
    return true;
}

std::optional<LoopbackPlayerFile::Pack> LoopbackStore::recharge(int32_t goods, Bytes& message) {
    const auto found = m_packs.find(goods);
    if (found == m_packs.end()) return std::nullopt;
    const LoopbackPlayerFile::Pack& pack = found->second;
    m_rechargedDiamonds += pack.diamonds;
    m_rechargedMoney += pack.money;
    NetWriter recharged("NET_SIS_recharge", kRechargeBytes);
    recharged.i32At(8, pack.diamonds);
    recharged.i32At(12, pack.money);
    message = recharged.bytes();
    return pack;
}

void LoopbackStore::writeRecord(NetWriter& data, size_t recordOffset) const {
    data.i32At(recordOffset + kRecordShopId, m_shopId);
    data.i32At(recordOffset + kRecordRechargedDiamonds, m_rechargedDiamonds);
    data.i32At(recordOffset + kRecordRechargedMoney, m_rechargedMoney);
}
