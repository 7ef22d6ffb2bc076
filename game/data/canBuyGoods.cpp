#include "game/data/canBuyGoods.h"

#include "engine/core/CCCommon.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StoreData.h"
#include "game/foundation/tagDWORDTime.h"

namespace {

// The button type of land goods.
constexpr int32_t kLandGoods = 5;
// The ornament kinds whose goods carry their own lobby level and count.
constexpr int32_t kFirstOrnamentKind = 100;
constexpr int32_t kLastOrnamentKind = 102;
// The ornament kind counted by appearance.
constexpr int32_t kVariantOrnamentKind = 102;
constexpr int32_t kSecondsPerDay = 86400;

// A land asks for a lobby level and a player level, as its store card shows them.
bool canBuyLand(const ShopGoods& goods) {
    const PlayerState* state = PlayerState::instance();
    const int32_t minLobby = goods.param[1];
    const int32_t minLevel = goods.param[0];
    if (state->lobbyLevel() < minLobby) return false;
    const bool levelReached = state->record().level() >= minLevel;
    if (static_cast<int32_t>(goods.id) != state->landGoodsId()) return levelReached;
    if (!levelReached) return false;
    // The land in use can be bought again from the moment its duration ends.
    const int32_t held =
        tagDWORDTime::compare(ServerClock::instance()->now(), state->landBoughtAt());
    return held != -1 &&
           static_cast<int64_t>(held) >= static_cast<int64_t>(goods.param[2]) * kSecondsPerDay;
}

bool canBuyBuilding(const ShopGoods& goods) {
    const PlayerState* state = PlayerState::instance();
    const BuildingData* buildings = BuildingData::instance();
    const int32_t kind = goods.type_ex;
    if (!buildings->find(kind)) {
        CCLog("canBuyGoods: goods %u build kind %d, which the building table lacks", goods.id,
              kind);
        return false;
    }
    const int32_t lobby = state->lobbyLevel();
    if (kind >= kFirstOrnamentKind && kind <= kLastOrnamentKind) {
        const auto ornament = static_cast<int16_t>(kind);
        const int32_t count = kind == kVariantOrnamentKind
                                  ? state->countOrnamentVariant(ornament, goods.unit_id_offset)
                                  : state->countOfKind(ornament);
        if (lobby < goods.param[1]) return false;
        return count < goods.param[2];
    }
    if (lobby < buildings->requiredLobbyLevel(kind, 1)) return false;
    if (kind == PlayerState::kArmory && state->countOfKind(PlayerState::kBarracks) == 0)
        return false;
    return state->countOfKind(static_cast<int16_t>(kind)) < buildings->numberLimit(lobby, kind);
}

}  // namespace

bool canBuyGoods(int32_t goodsId) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!goods) {
        CCLog("canBuyGoods: goods %d are not in the store table", goodsId);
        return false;
    }
    return goods->btn_type == kLandGoods ? canBuyLand(*goods) : canBuyBuilding(*goods);
}
