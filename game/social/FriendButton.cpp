/*
 * Shows one friend as a row and interprets the touches on it. A touch that starts on the main
 * button is handed to the swipe tracker, and its release either reveals the delete node, opens the
 * friend menu through the open social panel, or does nothing. The delete node's visibility is the
 * row's only mode: while it shows, no new gesture starts and the minus button is active. The
 * friend id set by setFriend is what the later actions use.
 */
#include "game/social/FriendButton.h"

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
#include "game/data/SocialStore.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/UIFactory.h"

FriendButton* FriendButton::create() {
    return UIFactory::createInitialised<FriendButton>();
}

template <class F>
void FriendButton::forEachMember(FriendButton& o, F&& f) {
    f("delete_friend", o.m_delete);
    f("name", o.m_name);
    f("sign", o.m_sign);
    f("achieve", o.m_achieve, LayoutMember::kOptional);
    f("info_num", o.m_infoNum);
    f("info_back", o.m_infoBack);
    f("star", o.m_card.stars, LayoutMember::kOptional);
    f("icon", o.m_card.icon, LayoutMember::kOptional);
    f("hb", o.m_card.qualityBack, LayoutMember::kOptional);
    f("mPad", o.m_card.pad, LayoutMember::kOptional);
    f("mElite", o.m_card.elite, LayoutMember::kOptional);
    f("main_button", o.m_main);
}

const LayoutButton<FriendButton> FriendButton::kButtons[] = {
    {"onClicked", &FriendButton::onClicked},
    {"onClickedMinus", &FriendButton::onClickedMinus},
};

void FriendButton::onLayoutBound() {
    m_delete->setVisible(false);
    // The row's gesture decides what a tap on the button does.
    m_main->setTouchEnabled(false);
}

void FriendButton::setFriend(uint32_t friendId) {
    m_friendId = friendId;
    SocialStore* store = SocialStore::instance();
    const FriendRecord* record = store->findFriend(friendId);
    // The id is already stored at this point, so the actions use it even when the row's texts stay
    // unchanged. A hero card that cannot be shown also ends the fill before the texts and badge.
    if (!record) return;
    if (!showHeroCard(m_card, record->hero)) return;
    m_sign->setString(record->signature.c_str());
    m_name->setString(record->name.c_str());
    const int32_t unread = store->unreadCount(friendId);
    // Badge and number appear together from one unread message on; at 0 both are hidden and the
    // number keeps its old text.
    m_infoBack->setVisible(unread >= 1);
    m_infoNum->setVisible(unread >= 1);
    if (unread >= 1) m_infoNum->setString(std::to_string(unread).c_str());
}

void FriendButton::onClicked(CCObject*, CCControlEvent) {
    SocialStore::instance()->openChat(m_friendId);
}

void FriendButton::onClickedMinus(CCObject*, CCControlEvent) {
    // Guards against a press that arrives while the delete node is hidden. The store is asked to
    // confirm, and the node is hidden without waiting for the outcome.
    if (!m_delete->isVisible()) return;
    SocialStore::instance()->confirmDeleteFriend(m_friendId);
    m_delete->setVisible(false);
}

void FriendButton::openMenu(CCTouch* touch) {
    if (m_friendId == PlayerState::instance()->record().playerId()) return;
    // Touches are reported in view coordinates with y growing downwards; the menu position is
    // given in GL coordinates, where y grows upwards.
    const CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    // The cast gives null when no panel is open or the open one is of another type, and then no
    // menu appears.
    if (auto* panel = dynamic_cast<SocialMainLayer*>(SocialStore::instance()->openPanel()))
        panel->openFriendMenu(m_friendId, point);
}

// --- Touches -----------------------------------------------------------------------------------

bool FriendButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!RowSwipe::isIn(m_main, touch)) return false;
    // With the delete node showing, a touch elsewhere on the row only hides it and is not claimed,
    // so it cannot also open the menu. A touch on the node leaves it visible, which onClickedMinus
    // requires.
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
    // A finger lifted outside the main button abandons the gesture: neither the delete node nor
    // the menu appears.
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
    // A cancelled touch is settled through the same path, so the tracker gets its drop or release
    // in this case too.
    ccTouchEnded(touch, event);
}
