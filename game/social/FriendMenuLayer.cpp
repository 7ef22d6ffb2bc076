/*
 * Handles the menu's three buttons for the friend set by setFriendId: one opens his chat, one asks
 * for a visit, and one shows a cue text from the string table. Each handler ends in close().
 */
#include "game/social/FriendMenuLayer.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/ui/UIFactory.h"
#include "game/ui/showSocialCue.h"

FriendMenuLayer* FriendMenuLayer::create() {
    return UIFactory::createInitialised<FriendMenuLayer>();
}

void FriendMenuLayer::onClickedSee(CCObject*, CCControlEvent) {
    SocialStore* store = SocialStore::instance();
    store->openChat(m_friendId);
    // Opening the chat counts as reading it, so the unread count goes to zero, as it does after a
    // tap on a conversation row.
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

template <class F>
void FriendMenuLayer::forEachMember(FriendMenuLayer& o, F&& f) {
    f("mSee", o.mSee);
    f("mAdd", o.mAdd);
    f("mPK", o.mPK);
}

const LayoutButton<FriendMenuLayer> FriendMenuLayer::kButtons[] = {
    {"onClickedSee", &FriendMenuLayer::onClickedSee},
    {"onClickedAdd", &FriendMenuLayer::onClickedAdd},
    {"onClickedPK", &FriendMenuLayer::onClickedPK},
};
