#pragma once
#include <cstdint>

class ConsGoodsButton;
class HeroStoreButton;

// The first building goods card of the goods among the cards of the open store's page; null
// without a store or card.
ConsGoodsButton* findStoreGoodsCard(int32_t goodsId);
// The first hero goods card of the hero type among the same cards.
HeroStoreButton* findHeroStoreButton(int32_t heroType);
