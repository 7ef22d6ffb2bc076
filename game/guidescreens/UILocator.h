#pragma once
#include <cstdint>

class GuideNames;
class ConsGoodsButton;
class HeroStoreButton;

// Registers the guide UI names of every screen: the village's HUD, building menu and popups
// under the UI root, the attack screen's under the combat root.
void addScreenGuideNames(GuideNames& names);

// The first building goods card of the goods among the cards of the open store's page; null
// without a store or card.
ConsGoodsButton* findStoreGoodsCard(int32_t goodsId);
// The first hero goods card of the hero type among the same cards.
HeroStoreButton* findHeroStoreButton(int32_t heroType);
