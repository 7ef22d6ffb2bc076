#include "game/ui/HeroReviveLayer.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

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
    mCostGold->setString(std::to_string(heroes->relivePrice(heroId, false, goldRevives)).c_str());
    mNum1->setString("0");
    mNum2->setString(std::to_string(goldRevives).c_str());
    setVisible(true);
    show(kDefaultDim);
}

void HeroReviveLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

void HeroReviveLayer::mOnClickeddiamond(CCObject*, CCControlEvent) {
    HeroManager::instance()->reliveAll(m_heroId, true);
    close();
}

void HeroReviveLayer::mOnClickedyellowboy(CCObject*, CCControlEvent) {
    HeroManager::instance()->reliveAll(m_heroId, false);
    close();
}

bool HeroReviveLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mCost", node, mCost) ||
           bindMember(name, "mCostGold", node, mCostGold) ||
           bindMember(name, "mNum1", node, mNum1) || bindMember(name, "mNum2", node, mNum2);
}

SEL_CCControlHandler HeroReviveLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* name) {
    if (target != this) return nullptr;
    if (std::strcmp(name, "mOnClickedClose") == 0)
        return cccontrol_selector(HeroReviveLayer::mOnClickedClose);
    if (std::strcmp(name, "mOnClickeddiamond") == 0)
        return cccontrol_selector(HeroReviveLayer::mOnClickeddiamond);
    if (std::strcmp(name, "mOnClickedyellowboy") == 0)
        return cccontrol_selector(HeroReviveLayer::mOnClickedyellowboy);
    return nullptr;
}

void HeroReviveLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mCost || !mCostGold || !mNum1 || !mNum2) CC_TRAP("a revive popup's layout lacks a member");
    setVisible(false);
}
