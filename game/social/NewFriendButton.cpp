/*
 * Shows one friend request as a list row and carries out its accept and delete buttons. setRequest
 * stores the requester id and time, which together name the message in SocialStore when a button
 * is pressed. Both handlers change the store and then refresh the requests. Touches arrive from
 * the owning list and go through m_swipe, whose verdict on release shows or hides the delete node.
 */
#include "game/social/NewFriendButton.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SocialStore.h"
#include "game/social/readRow.h"
#include "game/ui/UIFactory.h"

namespace {

// The answer of a row's add button: accept.
constexpr uint32_t kAccept = 1;

}  // namespace

NewFriendButton* NewFriendButton::create() {
    return UIFactory::createInitialised<NewFriendButton>();
}

NewFriendButton* NewFriendButton::createRow(CCObject* owner) {
    // The cast turns a layout whose root is of another class into null, which callers must check
    // for.
    return dynamic_cast<NewFriendButton*>(
        readRow(kLayout, "NewFriendButton", NewFriendButtonLoader::loader(), owner));
}

template <class F>
void NewFriendButton::forEachMember(NewFriendButton& o, F&& f) {
    f("delete", o.m_delete);
    f("add", o.m_add);
    f("name", o.m_name);
    f("sign", o.m_sign);
    f("star", o.m_card.stars, LayoutMember::kOptional);
    f("icon", o.m_card.icon, LayoutMember::kOptional);
    f("hero_level_back", o.m_card.qualityBack, LayoutMember::kOptional);
    f("mPad", o.m_card.pad, LayoutMember::kOptional);
    f("mElite", o.m_card.elite, LayoutMember::kOptional);
    f("info_back", o.m_infoBack, LayoutMember::kOptional);
    f("delete_button", o.m_deleteButton, LayoutMember::kOptional);
}

const LayoutButton<NewFriendButton> NewFriendButton::kButtons[] = {
    {"click_add", &NewFriendButton::onClickAdd},
    {"click_delete", &NewFriendButton::onClickDelete},
};

void NewFriendButton::onLayoutBound() {
    // touchArea reads this parent on every touch without a check, so a row lacking it must stop
    // here.
    if (!m_add->getParent()) CC_TRAP("a friend request row whose add node stands alone");
    m_delete->setVisible(false);
}

void NewFriendButton::setRequest(uint32_t requesterId, int32_t heroType, uint8_t quality,
                                 uint8_t stars, uint8_t elite, const std::string& name,
                                 bool accepted, const tagDWORDTime& time) {
    // Stored before the hero is looked up, so the buttons still act on the right message when
    // showHeroCard fails and the rest of the row is left alone.
    m_requesterId = requesterId;
    m_time = time;
    ShownHero hero;
    hero.heroType = heroType;
    hero.quality = quality;
    hero.stars = stars;
    hero.elite = elite;
    // The star count is not shown on this row.
    HeroCard card = m_card;
    // Cleared in a copy of the card, so m_card keeps its star node.
    card.stars = nullptr;
    if (!showHeroCard(card, hero)) return;
    m_name->setString(name.c_str());
    m_add->setVisible(!accepted);
    m_sign->setVisible(!accepted);
}

// The refresh rebuilds the list, this row with it: the row lives on to the end of the frame.
void NewFriendButton::onClickDelete(CCObject*, CCControlEvent) {
    retain();
    autorelease();
    SocialStore* store = SocialStore::instance();
    store->markMessage(m_requesterId, m_time, 1, 0);
    store->refreshFriendRequests();
}

void NewFriendButton::onClickAdd(CCObject*, CCControlEvent) {
    // Holds the row until the autorelease pool drains, as in onClickDelete, because the refresh
    // can remove it while this method is still running.
    retain();
    autorelease();
    SocialStore* store = SocialStore::instance();
    // When the answer cannot be given, the message stays unmarked and the add button visible, so
    // the player can try again.
    if (!store->answerFriendRequest(m_requesterId, m_time, kAccept)) return;
    store->markMessage(m_requesterId, m_time, 0, 1);
    m_add->setVisible(false);
    m_sign->setVisible(false);
    store->refreshFriendRequests();
}

// --- Touches -----------------------------------------------------------------------------------

bool NewFriendButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // False tells the list to offer the touch to the next row; true claims it for this one.
    if (!RowSwipe::isIn(touchArea(), touch)) return false;
    m_swipe.begin(touch);
    return true;
}

void NewFriendButton::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_swipe.owns(touch)) m_swipe.move(RowSwipe::isIn(touchArea(), touch));
}

void NewFriendButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // The list passes an ending touch to every row, so a row that did not claim it must ignore it
    // here.
    if (!m_swipe.owns(touch)) return;
    if (!RowSwipe::isIn(touchArea(), touch)) {
        m_swipe.drop(true);
        return;
    }
    // A swipe reveals the delete node and a tap hides it; a drag leaves it as it was.
    switch (m_swipe.release(touch)) {
        case RowSwipe::Release::kSwipe: m_delete->setVisible(true); break;
        case RowSwipe::Release::kDrag: break;
        case RowSwipe::Release::kTap: m_delete->setVisible(false); break;
    }
}

void NewFriendButton::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    // A cancelled touch is judged like a finished one, so it too can reveal or hide the delete
    // node.
    ccTouchEnded(touch, event);
}
