/*
 * Queues the loot effects with the effect manager found for the view. Both functions share the
 * layer order and the meat layout, but differ in the key, the point and the particle cap: 1 for a
 * building's stocks, 30 for a hero's meat.
 */
#include "game/battle/queueLootEffects.h"

#include "game/data/s_building_info.h"
#include "game/world/EffectManager.h"

namespace {

constexpr int32_t kEffectZOrder = 10000;
constexpr int32_t kStockEffectParticles = 1;
constexpr int32_t kMeatEffectParticles = 30;

}  // namespace

std::vector<const char*> queueStockEffects(CCNode* view, const s_building_info& record,
                                           int32_t unitId) {
    EffectManager* effects = EffectManager::forNode(view);
    // One set of parameters serves all the stocks, so the effects of one building carry the same
    // key.
    EffectParams params;
    params.key = unitId;
    params.particleCap = kStockEffectParticles;
    struct Stock {
        uint32_t amount;
        const char* effect;
        const char* sound;
    };
    const Stock stocks[] = {
        {record.wood, "eff/eff_wood.ccbi", "harvest_wood"},
        {record.gold, "eff/eff_coin.ccbi", "harvest_coin"},
        {record.meat, "eff/eff_meat.ccbi", "harvest_meat"},
    };
    // The names point to string literals, so they stay valid after the table is gone; with wood 0,
    // gold 50 and meat 20 the answer is coin, then meat.
    std::vector<const char*> sounds;
    for (const Stock& stock : stocks)
        if (stock.amount != 0) {
            EffectManager::addEffect(effects, stock.effect, CCPoint(0, 0), -1, kEffectZOrder, -1,
                                     &params);
            sounds.push_back(stock.sound);
        }
    return sounds;
}

void queueMeatEffect(CCNode* view, const CCPoint& layerPoint) {
    EffectParams params;
    // No unit id comes in here, so the key is -1 instead of a unit's.
    params.key = -1;
    params.particleCap = kMeatEffectParticles;
    EffectManager::addEffect(EffectManager::forNode(view), "eff/eff_meat.ccbi", layerPoint, -1,
                             kEffectZOrder, -1, &params);
}
