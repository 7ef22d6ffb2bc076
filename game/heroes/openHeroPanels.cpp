/*
 * Opens a hero panel under a parent and then fills or shows it.
 */
#include "game/heroes/openHeroPanels.h"

#include "game/heroes/BeyondGodMainLayer.h"
#include "game/heroes/HeroInfoLayer.h"
#include "game/ui/openPopupAs.h"

namespace {

// The panels stand with the village's other popups.
constexpr int kPanelZ = 2;

}  // namespace

HeroInfoLayer* showHeroInfo(CCNode* parent, int32_t heroId, CCNode* companion) {
    auto* info = openPopupAsOrLog<HeroInfoLayer, HeroInfoLayerLoader>(
        "layout/interface/yxxx_xg.ccbi", "HeroInfoLayer", parent, kPanelZ);
    // Runs for a panel that was already open as well, which then changes to this hero and
    // companion.
    if (info) info->setHero(heroId, companion);
    return info;
}

BeyondGodMainLayer* openBeyondGodMain(CCNode* parent) {
    auto* list = openPopupAsOrLog<BeyondGodMainLayer, BeyondGodMainLayerLoader>(
        "layout/interface/yxcs_01.ccbi", "BeyondGodMainLayer", parent, kPanelZ);
    // The list takes no hero, only the default dimming.
    if (list) list->show(PopLayer::kDefaultDim);
    return list;
}
