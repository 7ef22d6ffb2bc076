#include "game/ui/StoreLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

StoreLayer* StoreLayer::create() {
    return UIFactory::createInitialised<StoreLayer>();
}

void StoreLayer::showPage(int page) {
    m_currentPage = page;
    if (page == -1) {
        switchPage(1, 0);
    } else {
        mBack->setVisible(false);
        mPageClass->setVisible(false);
        mPageGoods->setVisible(true);
        clearGoodsPage();
        fillGoodsPage(page);
    }
    setVisible(true);
}

void StoreLayer::switchPage(int mode, int category) {
    const bool categories = mode == 1;
    m_currentPage = categories ? -1 : category;
    mBack->setVisible(!categories);
    mPageClass->setVisible(categories);
    mPageGoods->setVisible(!categories);
    if (categories) return;
    clearGoodsPage();
    fillGoodsPage(category);
}

void StoreLayer::fillGoodsPage(int category) {
    ++m_goodsPageFills;
    m_lastFilledCategory = category;
}

bool StoreLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                           CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mBack", node, mBack) ||
           bindMember(memberVariableName, "mPageClass", node, mPageClass) ||
           bindMember(memberVariableName, "mPageGoods", node, mPageGoods);
}

SEL_MenuHandler StoreLayer::onResolveCCBCCMenuItemSelector(CCObject* target,
                                                           const char* selectorName) {
    return nullptr;
}

SEL_CCControlHandler StoreLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                               const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "mOnClickedClose") == 0)
        return cccontrol_selector(StoreLayer::onClickedClose);
    return nullptr;
}

void StoreLayer::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mBack || !mPageClass || !mPageGoods) CC_TRAP("the store's layout lacks a page member");
    setVisible(false);
}
