/*
 * Gets the hero list through the popup helper and, for mode 1 alone, refreshes it before showing
 * it; any other mode returns the list without those two steps.
 */
#include "game/battle/openBattleHeroLayer.h"

#include "game/battle/BattleHeroLayer.h"
#include "game/ui/openPopupAs.h"

namespace {

// The list stands with the village's other popups.
constexpr int kListZ = 2;

}  // namespace

BattleHeroLayer* openBattleHeroLayer(CCNode* parent, int32_t mode) {
    auto* heroes = openPopupAsOrLog<BattleHeroLayer, BattleHeroLayerLoader>(
        "layout/interface/czyx_xg.ccbi", "BattleHeroLayer", parent, kListZ);
    if (heroes && mode == 1) {
        heroes->refresh();
        heroes->show(PopLayer::kDefaultDim);
    }
    return heroes;
}
