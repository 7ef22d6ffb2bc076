/*
 * Offers to revive heroes for diamonds or for gold. setHero keeps the hero id, fills in both
 * prices and opens the popup; the two pay buttons then pass that id to HeroManager's reliveAll,
 * with true for diamonds and false for gold. Each button closes the popup.
 */
#include "game/ui/HeroReviveLayer.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/ui/UIFactory.h"

HeroReviveLayer* HeroReviveLayer::create() {
    return UIFactory::createInitialised<HeroReviveLayer>();
}

void HeroReviveLayer::setHero(int32_t heroId) {
    m_heroId = heroId;
    HeroManager* heroes = HeroManager::instance();
    // The diamond button charges by the count of all revives, so that is the price shown.
    int32_t revives = PlayerState::instance()->record().i32At(PlayerRecord::kAllRelives);
    mCost->setString(std::to_string(heroes->relivePrice(heroId, true, revives)).c_str());
    int32_t goldRevives = 0;
    // The gold price starts from a count of 0, unlike the diamond price. mNum2 reads goldRevives
    // after this call, so a count the call writes back is the one shown.
    mCostGold->setString(std::to_string(heroes->relivePrice(heroId, false, goldRevives)).c_str());
    mNum1->setString("0");
    mNum2->setString(std::to_string(goldRevives).c_str());
    // Undoes the hiding done in onLayoutBound, before the popup is opened with its dim.
    setVisible(true);
    show(kDefaultDim);
}

void HeroReviveLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

void HeroReviveLayer::mOnClickeddiamond(CCObject*, CCControlEvent) {
    // The popup closes whatever comes of the revival, as no result is looked at here.
    HeroManager::instance()->reliveAll(m_heroId, true);
    close();
}

void HeroReviveLayer::mOnClickedyellowboy(CCObject*, CCControlEvent) {
    HeroManager::instance()->reliveAll(m_heroId, false);
    close();
}

template <class F>
void HeroReviveLayer::forEachMember(HeroReviveLayer& o, F&& f) {
    f("mCost", o.mCost);
    f("mCostGold", o.mCostGold);
    f("mNum1", o.mNum1);
    f("mNum2", o.mNum2);
}

const LayoutButton<HeroReviveLayer> HeroReviveLayer::kButtons[] = {
    {"mOnClickedClose", &HeroReviveLayer::mOnClickedClose},
    {"mOnClickeddiamond", &HeroReviveLayer::mOnClickeddiamond},
    {"mOnClickedyellowboy", &HeroReviveLayer::mOnClickedyellowboy},
};

void HeroReviveLayer::onLayoutBound() {
    setVisible(false);
}
