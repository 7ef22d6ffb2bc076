#include "game/social/FriendInfoButton.h"

#include <cstring>
#include <string>

#include "engine/CCTouch.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/StringTable.h"
#include "game/social/SocialStore.h"
#include "game/social/formatChatTime.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

namespace {

// The state texts of the server notices, by kind 1 to 4.
const char* const kStateTexts[] = {"state_cue1", "state_cue2", "state_cue3", "state_cue4"};

}  // namespace

FriendInfoButton* FriendInfoButton::create() {
    return UIFactory::createInitialised<FriendInfoButton>();
}

bool FriendInfoButton::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                 CCNode* node) {
    if (target != this) return false;
    if (memberVariableName->compare("delete_back") == 0) {
        m_deleteBack = node;
        return true;
    }
    const auto bind = [&](const char* member, auto*& field) {
        return bindMember(memberVariableName, member, node, field);
    };
    return bind("name", m_name) || bind("sign", m_sign) || bind("achieve", m_achieve) ||
           bind("star", m_card.stars) || bind("icon", m_card.icon) ||
           bind("hero_level_back", m_card.qualityBack) || bind("mPad", m_card.pad) ||
           bind("mElite", m_card.elite) || bind("info_back", m_infoBack) ||
           bind("info_num", m_infoNum) || bind("delete", m_deleteButton);
}

void FriendInfoButton::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!m_name || !m_sign || !m_achieve || !m_infoBack || !m_infoNum || !m_deleteBack ||
        !m_deleteBack->getParent())
        CC_TRAP("a conversation row without its labels, badge or delete node");
    m_name->setColor(ccc3(0, 255, 0));
    m_name->setDimensions(CCSize(m_name->getContentSize().width, 0));
    m_deleteBack->setVisible(false);
}

SEL_MenuHandler FriendInfoButton::onResolveCCBCCMenuItemSelector(CCObject*, const char*) {
    return nullptr;
}

SEL_CCControlHandler FriendInfoButton::onResolveCCBCCControlSelector(CCObject* target,
                                                                     const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "click_delete") == 0)
        return static_cast<SEL_CCControlHandler>(&FriendInfoButton::onClickDelete);
    if (std::strcmp(selectorName, "click_add") == 0)
        return static_cast<SEL_CCControlHandler>(&FriendInfoButton::onClickAdd);
    return nullptr;
}

void FriendInfoButton::setEntry(const Entry& entry) {
    m_entry.playerId = entry.playerId;
    m_entry.time = entry.time;
    ShownHero hero = entry.hero;
    if (hero.heroType == 0 || hero.heroType == -1) hero = cardHero(ShownHero());
    if (!HeroData::instance()->find(hero.heroType)) return;
    m_entry = entry;
    showHeroCard(m_card, hero);
    m_name->setString(entry.name.c_str());
    std::string sign;
    if (entry.kind == 0)
        sign = entry.text;
    else if (entry.kind <= 4)
        sign = StringTable::shared().get(kStateTexts[entry.kind - 1]);
    m_sign->setString(sign.c_str());
    // A conversation whose messages have not arrived has no time to show.
    const bool timed = entry.kind != 0 || entry.hasLastMessage;
    m_achieve->setString(timed ? formatChatTime(entry.time).c_str() : "");
    showBadge(entry.count);
}

void FriendInfoButton::showBadge(int32_t count) {
    m_entry.count = count;
    m_infoBack->setVisible(count >= 1);
    m_infoNum->setVisible(count >= 1);
    if (count >= 1) m_infoNum->setString(std::to_string(count).c_str());
}

void FriendInfoButton::refreshLastMessage(int32_t count) {
    showBadge(count);
    const SocialStore::ChatList& chats = SocialStore::instance()->messagesOf(m_entry.playerId);
    if (chats.empty()) return;
    m_entry.time = chats.back().time;
    m_entry.text = chats.back().text;
    m_entry.hasLastMessage = true;
    m_achieve->setString(formatChatTime(m_entry.time).c_str());
    m_sign->setString(m_entry.text.c_str());
}

void FriendInfoButton::onClickDelete(CCObject*, CCControlEvent) {
    SocialStore::instance()->markMessage(m_entry.playerId, m_entry.time, 1, 0);
}

void FriendInfoButton::onClickAdd(CCObject*, CCControlEvent) {}

// --- Touches -----------------------------------------------------------------------------------

bool FriendInfoButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!RowSwipe::isIn(touchArea(), touch)) return false;
    m_swipe.begin(touch);
    return true;
}

void FriendInfoButton::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_swipe.owns(touch)) m_swipe.move(RowSwipe::isIn(touchArea(), touch));
}

void FriendInfoButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!m_swipe.owns(touch)) return;
    if (!RowSwipe::isIn(touchArea(), touch)) {
        m_swipe.drop(true);
        return;
    }
    switch (m_swipe.release(touch)) {
        case RowSwipe::Release::kSwipe:
            if (m_deletable) m_deleteBack->setVisible(true);
            break;
        case RowSwipe::Release::kDrag: break;
        case RowSwipe::Release::kTap: {
            m_deleteBack->setVisible(false);
            SocialStore* store = SocialStore::instance();
            store->openChat(m_entry.playerId);
            store->setUnread(m_entry.playerId, 0, 0);
            break;
        }
    }
}

void FriendInfoButton::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    ccTouchEnded(touch, event);
}
