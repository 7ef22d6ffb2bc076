/*
 * Turns the two buttons of a small popup into store requests about one player, each sent before
 * the popup closes itself. The player id starts as 0xFFFFFFFF and is not checked here, so
 * setPlayerId has to run before a button can be pressed.
 */
#include "game/social/ChatMenuLayer.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/SocialStore.h"
#include "game/ui/UIFactory.h"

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

template <class F>
void ChatMenuLayer::forEachMember(ChatMenuLayer& o, F&& f) {
    f("mSee", o.mSee);
    f("mAdd", o.mAdd);
}

const LayoutButton<ChatMenuLayer> ChatMenuLayer::kButtons[] = {
    {"onClickedSee", &ChatMenuLayer::onClickedSee},
    {"onClickedAdd", &ChatMenuLayer::onClickedAdd},
};

void ChatMenuLayer::onLayoutBound() {
    mSee->setGrayScale(true);
    mAdd->setGrayScale(true);
}
