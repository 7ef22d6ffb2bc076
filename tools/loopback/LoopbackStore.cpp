/*
 * Answers the shop, card, meat and shield requests of the loopback server, and keeps what was
 * bought so that it can be served back in the player record. handle chooses by message id, while
 * paid purchases enter through deliver and recharge, which build their own messages. These paths
 * change the same members, and writeRecord copies them out at fixed offsets from the record's
 * start. A refused request still counts as handled; it changes nothing.
 */
#include "tools/loopback/LoopbackStore.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

bool LoopbackStore::handle(uint32_t id, const Bytes& request, const tagDWORDTime& now,
                           int32_t& diamonds) {
    diamonds = 0;
    const NetReader r(request.data(), request.size());
    int32_t goods = 0;
    const bool withGoods = request.size() >= kShopChangeBytes && r.i32At(8, goods);
    if (id == messageId("NET_SIC_shop_change")) {
        if (withGoods) sellChainGoods(goods);
        return true;
    }
    if (id == messageId("NET_SIC_get_day_card")) {
        if (!m_dayCardTaken) diamonds = kDayCardDiamonds;
        m_dayCardTaken = 1;
        return true;
    }
    if (id == messageId("NET_SIC_get_month_card")) {
        // A claim needs a day left and no claim made yet; the refusal returns before either field
        // moves, so it costs no day.
        if (m_monthCardTaken || m_monthCardDays <= 0) return true;
        m_monthCardTaken = 1;
        --m_monthCardDays;
        diamonds = kMonthCardDiamonds;
        return true;
    }
    if (id == messageId("NET_SIC_buy_meat")) {
        if (!withGoods || m_meatBought) return true;
        m_meatBought = 1;
        ++m_goodsSold;
        return true;
    }
    if (id == messageId("NET_SIC_buy_protect")) {
        // A short request and a goods without a shield line both give end(), so one test refuses
        // both.
        const auto shield = withGoods ? m_shields.find(goods) : m_shields.end();
        if (shield == m_shields.end()) return true;
        m_shieldBoughtAt = m_protectStart = now;
        m_shieldCooldown = shield->second.cooldown;
        m_protectSeconds = shield->second.protection;
        ++m_goodsSold;
        return true;
    }
    return false;
}

void LoopbackStore::keepChainGoods(int32_t goods) {
    if (goods >= kFirstChainGoods && goods <= kLastChainGoods) sellChainGoods(goods);
}

void LoopbackStore::keepLand(int32_t goods, const tagDWORDTime& now) {
    m_land = goods;
    m_landBoughtAt = now;
    ++m_goodsSold;
}

void LoopbackStore::sellChainGoods(int32_t goods) {
    m_shopId = goods;
    ++m_goodsSold;
}

bool LoopbackStore::deliver(int32_t goods, Bytes& message) {
    // The goods picks a bit of a 32-bit mask: 12003 sets bit 0 and 12005 bit 2, which adds 4. The
    // range test must precede the shift, which is undefined for a negative count or one of 32 and
    // more.
    if (m_promotions.count(goods) == 0 || goods < kFirstPromotion || goods - kFirstPromotion >= 32)
        return false;
    m_promotionsBought |= 1u << (goods - kFirstPromotion);
    ++m_goodsSold;
    NetWriter delivered("NET_SIS_rmb_buy_shop", 12);
    delivered.i32At(8, goods);
    message = delivered.bytes();
    return true;
}

std::optional<int32_t> LoopbackStore::recharge(int32_t goods, Bytes& message) {
    const auto found = m_packs.find(goods);
    if (found == m_packs.end()) return std::nullopt;
    const LoopbackPlayerFile::Pack& pack = found->second;
    // A month card brings its own days of diamonds: only a plain pack is doubled.
    const bool doubled = m_rechargedMoney == 0 && pack.days == 0;
    // The first-recharge test above has to run before these sums rise, or a pack with a price
    // would never count as the first.
    m_rechargedDiamonds += pack.diamonds;
    m_rechargedMoney += pack.money;
    ++m_goodsSold;
    NetWriter recharged("NET_SIS_recharge", kRechargeBytes);
    recharged.i32At(8, pack.diamonds);
    recharged.i32At(12, pack.money);
    // A month card's days start when none are left.
    if (pack.days > 0 && m_monthCardDays == 0) {
        m_monthCardDays = static_cast<int16_t>(pack.days);
        recharged.u16At(16, static_cast<uint16_t>(pack.days));
    }
    message = recharged.bytes();
    // The message tells the plain diamonds and only the returned amount is doubled: a first pack
    // of 100 is told as 100 and returns 200.
    return doubled ? 2 * pack.diamonds : pack.diamonds;
}

void LoopbackStore::writeRecord(NetWriter& data, size_t recordOffset) const {
    data.i32At(recordOffset + kRecordShopId, m_shopId);
    data.i32At(recordOffset + kRecordRechargedDiamonds, m_rechargedDiamonds);
    data.i32At(recordOffset + kRecordRechargedMoney, m_rechargedMoney);
    data.i16At(recordOffset + kRecordMonthCardDays, m_monthCardDays);
    data.u32At(recordOffset + kRecordPromotions, m_promotionsBought);
    data.u32At(recordOffset + kRecordShieldBoughtAt, m_shieldBoughtAt.value());
    data.i32At(recordOffset + kRecordShieldCooldown, m_shieldCooldown);
    data.u8At(recordOffset + kRecordDayCardTaken, m_dayCardTaken);
    data.u8At(recordOffset + kRecordMonthCardTaken, m_monthCardTaken);
    data.u8At(recordOffset + kRecordMeatBought, m_meatBought);
    data.i32At(recordOffset + kRecordLand, m_land);
    data.u32At(recordOffset + kRecordLandBoughtAt, m_landBoughtAt.value());
    // Until a shield with protection is bought, these two fields stay as the caller's record has
    // them.
    if (m_protectSeconds > 0) {
        data.u32At(recordOffset + kRecordProtectStart, m_protectStart.value());
        data.i32At(recordOffset + kRecordProtectSeconds, m_protectSeconds);
    }
}
