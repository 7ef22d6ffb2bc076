/*
 * Finds a card on the open store's page by walking the scroll container's children at each call.
 * Nothing is cached or retained here, so a returned pointer is good only while the store keeps
 * that card.
 */
#include "game/guide/findStoreGoodsCard.h"

#include "engine/extension/CCScrollView.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

namespace {

// The cards of the open store's page, in child order.
CCArray* openStoreCards() {
    auto* store = findChild<StoreLayer>(getUIRoot());
    // A store without a scroll view or container counts as no store, so callers see null rather
    // than an empty list.
    if (!store || !store->scrollView() || !store->scrollView()->getContainer()) return nullptr;
    return store->scrollView()->getContainer()->getChildren();
}

}  // namespace

ConsGoodsButton* findStoreGoodsCard(int32_t goodsId) {
    if (CCArray* cards = openStoreCards())
        for (CCObject* child : *cards)
            if (auto* card = dynamic_cast<ConsGoodsButton*>(child);
                card && card->goodsId() == goodsId)
                return card;
    return nullptr;
}

HeroStoreButton* findHeroStoreButton(int32_t heroType) {
    if (CCArray* cards = openStoreCards())
        for (CCObject* child : *cards)
            if (auto* card = dynamic_cast<HeroStoreButton*>(child);
                card && card->heroType() == heroType)
                return card;
    return nullptr;
}
