#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CCNode;
class ConsGoodsButton;
class HeroStoreButton;

// Turns a guide UI name into the node of the screen now open: the village's HUD, building menu
// and popups under the UI root, the attack screen's under the combat root. Fixed names first,
// then names made of a prefix and a number; none for an unknown name or an absent screen or
// node. Main thread only.
class UILocator {
public:
    UILocator();

    CCNode* locate(const std::string& name) const;

private:
    std::unordered_map<std::string, std::function<CCNode*()>> m_fixed;
    std::vector<std::pair<std::string, std::function<CCNode*(int32_t)>>> m_numbered;
};

// The first building goods card of the goods among the cards of the open store's page; null
// without a store or card.
ConsGoodsButton* findStoreGoodsCard(int32_t goodsId);
// The first hero goods card of the hero type among the same cards.
HeroStoreButton* findHeroStoreButton(int32_t heroType);
