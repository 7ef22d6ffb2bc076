#include "game/data/StoreRequests.h"

#include "game/data/PlayerState.h"
#include "game/foundation/NetWriter.h"

bool StoreRequests::askValue(const char* name, int32_t value, const char* what) {
    NetWriter request(name, kValueBytes);
    request.i32At(8, value);
    return PlayerState::instance()->ask(request, kAnswer, what);
}

bool StoreRequests::buyMeat(int32_t goods) {
    return askValue("NET_SIC_buy_meat", goods, "the daily meat");
}

bool StoreRequests::shopChange(int32_t goods) {
    return askValue("NET_SIC_shop_change", goods, "the beginners' chain goods");
}

bool StoreRequests::claimDayCard() {
    return PlayerState::instance()->ask(NetWriter("NET_SIC_get_day_card", kHeaderBytes), kAnswer,
                                        "the day card's claim");
}

bool StoreRequests::claimMonthCard() {
    return PlayerState::instance()->ask(NetWriter("NET_SIC_get_month_card", kHeaderBytes), kAnswer,
                                        "the month card's claim");
}

bool StoreRequests::buyShield(int32_t goods) {
    return askValue("NET_SIC_buy_protect", goods, "the peace shield");
}

bool StoreRequests::buyDropChance(int32_t kind) {
    return askValue("NET_SIC_buy_drop_pro", kind, "the soul-drop chance");
}

bool StoreRequests::buyResource(int32_t type, const ResourceChanges& storages) {
    // The type, then one pair for each storage that took a part.
    constexpr uint32_t kPairsAt = 12;
    NetWriter request("NET_SIC_buy_resource",
                      kPairsAt + kChangePairBytes * static_cast<uint32_t>(storages.size()));
    request.u32At(8, static_cast<uint32_t>(type));
    writeChanges(request, kPairsAt, storages);
    return PlayerState::instance()->ask(request, kAnswer, "the resources bought with diamonds");
}
