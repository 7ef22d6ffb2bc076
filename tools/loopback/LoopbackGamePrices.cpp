/*
 * Wraps four Cost calculations in callbacks that capture nothing, so each call works its price out
 * afresh from the tables as they are then. priceOf carries the resource, amount and item over into
 * the server's own price struct unchanged.
 */
#include "tools/loopback/LoopbackGamePrices.h"

#include "game/data/Cost.h"

namespace {

LoopbackPrice priceOf(const Cost& cost) {
    return {cost.resource, cost.amount, cost.item};
}

}  // namespace

LoopbackPriceRules loopbackGamePrices() {
    LoopbackPriceRules rules;
    rules.construction = [](int32_t goods, int16_t kind, uint32_t workshopsBought) {
        return priceOf(Cost::ofConstruction(goods, kind, workshopsBought));
    };
    rules.upgrade = [](int16_t kind, int16_t level) {
        return priceOf(Cost::ofUpgrade(kind, level));
    };
    rules.research = [](int16_t type, int16_t level) {
        return priceOf(Cost::ofResearch(type, level));
    };
    rules.hero = [](int32_t goods, int16_t heroType) {
        return priceOf(Cost::ofHero(goods, heroType));
    };
    return rules;
}
