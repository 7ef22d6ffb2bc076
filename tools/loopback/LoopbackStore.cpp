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

void LoopbackStore::writeRecord(NetWriter& data, size_t recordOffset) const {
    data.i32At(recordOffset + kRecordShopId, m_shopId);
    data.i32At(recordOffset + kRecordRechargedDiamonds, m_rechargedDiamonds);
    data.i32At(recordOffset + kRecordRechargedMoney, m_rechargedMoney);
}
