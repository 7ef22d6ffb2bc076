#include "game/social/FriendButton.h"

#include <cstring>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/PlayerState.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/SocialStore.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

FriendButton* FriendButton::create() {
    return UIFactory::createInitialised<FriendButton>();
}

bool FriendButton::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                             CCNode* node) {
    if (target != this) return false;
    if (memberVariableName->compare("delete_friend") == 0) {
        m_delete = node;
        return true;
    }
    const auto bind = [&](const char* member, auto*& field) {
        return bindMember(memberVariableName, member, node, field);
    };
    return bind("name", m_name) || bind("sign", m_sign) || bind("achieve", m_achieve) ||
           bind("info_num", m_infoNum) || bind("info_back", m_infoBack) ||
           bind("star", m_card.stars) || bind("icon", m_card.icon) ||
           bind("hb", m_card.qualityBack) || bind("mPad", m_card.pad) ||
           bind("mElite", m_card.elite) || bind("main_button", m_main);
}

void FriendButton::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!m_main || !m_delete || !m_infoNum || !m_infoBack || !m_name || !m_sign)
        CC_TRAP("a friend row without its main button, delete node, badge, name or signature");
    m_delete->setVisible(false);
    // The row's gesture decides what a tap on the button does.
    m_main->setTouchEnabled(false);
}

SEL_MenuHandler FriendButton::onResolveCCBCCMenuItemSelector(CCObject*, const char*) {
    return nullptr;
}

SEL_CCControlHandler FriendButton::onResolveCCBCCControlSelector(CCObject* target,
                                                                 const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClicked") == 0)
        return static_cast<SEL_CCControlHandler>(&FriendButton::onClicked);
    if (std::strcmp(selectorName, "onClickedMinus") == 0)
        return static_cast<SEL_CCControlHandler>(&FriendButton::onClickedMinus);
    return nullptr;
}

void FriendButton::setFriend(uint32_t friendId) {
    m_friendId = friendId;
    SocialStore* store = SocialStore::instance();
    const FriendRecord* record = store->findFriend(friendId);
    if (!record) return;
    if (!showHeroCard(m_card, record->hero)) return;
    m_sign->setString(record->signature.c_str());
    m_name->setString(record->name.c_str());
    const int32_t unread = store->unreadCount(friendId);
    m_infoBack->setVisible(unread >= 1);
    m_infoNum->setVisible(unread >= 1);
    if (unread >= 1) m_infoNum->setString(std::to_string(unread).c_str());
}

void FriendButton::onClicked(CCObject*, CCControlEvent) {
    SocialStore::instance()->openChat(m_friendId);
}

void FriendButton::onClickedMinus(CCObject*, CCControlEvent) {
    if (!m_delete->isVisible()) return;
    SocialStore::instance()->confirmDeleteFriend(m_friendId);
    m_delete->setVisible(false);
}

void FriendButton::openMenu(CCTouch* touch) {
    if (m_friendId == PlayerState::instance()->record().playerId()) return;
    const CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    if (SocialMainLayer* panel = SocialStore::instance()->openPanel())
        panel->openFriendMenu(m_friendId, point, touch);
}

// --- Touches -----------------------------------------------------------------------------------

bool FriendButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!RowSwipe::isIn(m_main, touch)) return false;
    if (m_delete->isVisible()) {
        if (!RowSwipe::isIn(m_delete, touch)) m_delete->setVisible(false);
        return false;
    }
    m_swipe.begin(touch);
    return true;
}

void FriendButton::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_swipe.owns(touch)) m_swipe.move(RowSwipe::isIn(m_main, touch));
}

void FriendButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!m_swipe.owns(touch)) return;
    if (!RowSwipe::isIn(m_main, touch)) {
        m_swipe.drop(false);
        return;
    }
    switch (m_swipe.release(touch)) {
        case RowSwipe::Release::kSwipe: m_delete->setVisible(true); break;
        case RowSwipe::Release::kDrag: break;
        case RowSwipe::Release::kTap:
            m_delete->setVisible(false);
            openMenu(touch);
            break;
    }
}

void FriendButton::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    ccTouchEnded(touch, event);
}
