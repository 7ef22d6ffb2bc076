#include "game/store/RefusalBattleNotice.h"

#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/bindMember.h"
#include "game/ui/openPopup.h"

void RefusalBattleNotice::setGoods(int32_t goodsId) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!goods) {
        CCLog("RefusalBattleNotice: no goods %d in the store table", goodsId);
        return;
    }
    m_goodsId = goodsId;
    mCost->setString(std::to_string(goods->cost).c_str());
    mTTF->setString(
        (std::string(StringTable::shared().get("BuyRefusalBattle")) + goods->name).c_str());
    show(kDefaultDim);
}

void RefusalBattleNotice::onClickedOK(CCObject*, CCControlEvent) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(m_goodsId));
    // The price is checked in the resource the row names, as the card colours it.
    if (!goods || !ResourceMgr::instance()->isEnough(goods->cost_type, goods->cost, true)) {
        close();
        return;
    }
    NetWriter request("NET_SIC_buy_protect", kBuyProtectBytes);
    request.u32At(8, static_cast<uint32_t>(m_goodsId));
    if (!PlayerState::instance()->send(request)) return;
    DefenceTimeManager::instance()->setBought(goods->param[0], goods->param[1]);
    // The store beside the box goes after it; the diamonds come with the server's count.
    CCNode* store = getParent() ? findPopup("StoreLayer", getParent()) : nullptr;
    retain();
    close();
    if (auto* popup = dynamic_cast<PopLayer*>(store)) popup->close();
    release();
}

SEL_CCControlHandler RefusalBattleNotice::onResolveCCBCCControlSelector(CCObject* target,
                                                                        const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClickedOK") == 0)
        return cccontrol_selector(RefusalBattleNotice::onClickedOK);
    if (std::strcmp(selectorName, "hongbtn") == 0)
        return cccontrol_selector(RefusalBattleNotice::onClickedClose);
    return nullptr;
}

bool RefusalBattleNotice::onAssignCCBMemberVariable(CCObject* target, CCString* name,
                                                    CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mCost", node, mCost) || bindMember(name, "mBtn", node, mBtn) ||
           bindMember(name, "mTTF", node, mTTF);
}

void RefusalBattleNotice::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mCost || !mBtn || !mTTF) CC_TRAP("the peace-shield confirmation lacks a member");
    setVisible(false);
}
