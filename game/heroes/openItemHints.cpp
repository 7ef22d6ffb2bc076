/*
 * Opens the two item hints through openPopupAs, each call giving its layout, class name, parent
 * and z-order.
 */
#include "game/heroes/openItemHints.h"

#include "game/heroes/GetItemConnectorLayer.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/ui/openPopupAs.h"

namespace {
constexpr int kOpenItemHintsPopupZ = 2;
// Higher than the get-item hint's z-order, so under one parent the spirit hint is drawn over it.
constexpr int kAboveOtherPopupsZ = 100;
}  // namespace

ItemHeroSpiritLayer* openItemHeroSpiritLayer(CCNode* parent) {
    return openPopupAs<ItemHeroSpiritLayer, ItemHeroSpiritLayerLoader>(
        "layout/interface/composeclew_03.ccbi", "ItemHeroSpiritLayer", parent, kAboveOtherPopupsZ);
}

GetItemConnectorLayer* openGetItemConnectorLayer(CCNode* parent) {
    return openPopupAs<GetItemConnectorLayer, GetItemConnectorLayerLoader>(
        "layout/interface/composeclew_04.ccbi", "GetItemConnectorLayer", parent,
        kOpenItemHintsPopupZ);
}
