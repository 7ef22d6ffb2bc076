#include "game/social/ChatMenuLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "game/social/SocialStore.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

ChatMenuLayer* ChatMenuLayer::create() {
    return UIFactory::createInitialised<ChatMenuLayer>();
}

void ChatMenuLayer::onClickedSee(CCObject*, CCControlEvent) {
    SocialStore::instance()->requestVisit(m_playerId);
    close();
}

void ChatMenuLayer::onClickedAdd(CCObject*, CCControlEvent) {
    SocialStore::instance()->requestAddFriend(m_playerId);
    close();
}

SEL_MenuHandler ChatMenuLayer::onResolveCCBCCMenuItemSelector(CCObject*, const char*) {
    return nullptr;
}

SEL_CCControlHandler ChatMenuLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                  const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClickedSee") == 0)
        return static_cast<SEL_CCControlHandler>(&ChatMenuLayer::onClickedSee);
    if (std::strcmp(selectorName, "onClickedAdd") == 0)
        return static_cast<SEL_CCControlHandler>(&ChatMenuLayer::onClickedAdd);
    return nullptr;
}

bool ChatMenuLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                              CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mSee", node, mSee) ||
           bindMember(memberVariableName, "mAdd", node, mAdd);
}

void ChatMenuLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mSee || !mAdd) CC_TRAP("a chat name menu without its two buttons");
    mSee->setGrayScale(true);
    mAdd->setGrayScale(true);
}
