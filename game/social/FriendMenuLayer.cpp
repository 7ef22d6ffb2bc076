#include "game/social/FriendMenuLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/StringTable.h"
#include "game/social/SocialStore.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/showSocialCue.h"

FriendMenuLayer* FriendMenuLayer::create() {
    return UIFactory::createInitialised<FriendMenuLayer>();
}

void FriendMenuLayer::onClickedSee(CCObject*, CCControlEvent) {
    SocialStore* store = SocialStore::instance();
    store->openChat(m_friendId);
    store->setUnread(m_friendId, 0, 0);
    close();
}

void FriendMenuLayer::onClickedAdd(CCObject*, CCControlEvent) {
    SocialStore::instance()->requestVisit(m_friendId);
    close();
}

void FriendMenuLayer::onClickedPK(CCObject*, CCControlEvent) {
    showSocialCue(StringTable::shared().get("function_is_null"));
    close();
}

SEL_MenuHandler FriendMenuLayer::onResolveCCBCCMenuItemSelector(CCObject*, const char*) {
    return nullptr;
}

SEL_CCControlHandler FriendMenuLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClickedSee") == 0)
        return static_cast<SEL_CCControlHandler>(&FriendMenuLayer::onClickedSee);
    if (std::strcmp(selectorName, "onClickedAdd") == 0)
        return static_cast<SEL_CCControlHandler>(&FriendMenuLayer::onClickedAdd);
    if (std::strcmp(selectorName, "onClickedPK") == 0)
        return static_cast<SEL_CCControlHandler>(&FriendMenuLayer::onClickedPK);
    return nullptr;
}

bool FriendMenuLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mSee", node, mSee) ||
           bindMember(memberVariableName, "mAdd", node, mAdd) ||
           bindMember(memberVariableName, "mPK", node, mPK);
}

void FriendMenuLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mSee || !mAdd || !mPK) CC_TRAP("a friend menu without its three buttons");
}
