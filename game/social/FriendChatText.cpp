/*
 * Fills a chat bubble with a hero card, text and time, leaving the choice of hero to two
 * subclasses: one looks up the friend's record, the other reads the player's own.
 */
#include "game/social/FriendChatText.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/social/formatChatTime.h"
#include "game/ui/UIFactory.h"

void FriendChatText::onLayoutBound() {
    const CCSize size = m_back->getContentSize();
    const CCPoint at = m_back->getPosition();
    // Shifts the back by half its size; at 200 by 60 that is m_side times 100 across and 30 down.
    m_back->setPosition(CCPoint(at.x + m_side * size.width / 2, at.y - size.height / 2));
    setPositionX(getPositionX() + kIndent);
}

void FriendChatText::setMessage(uint32_t otherId, const std::string& text,
                                const tagDWORDTime& time) {
    // Stored first because the friend's bubble looks up its hero by this id.
    m_otherId = otherId;
    ShownHero hero;
    // Without a hero the card stays untouched, but text and time are still set.
    if (shownHero(hero)) showHeroCard(m_card, hero);
    m_text->setString(text.c_str());
    m_time->setString(formatChatTime(time).c_str());
}

FriendChatTextOne* FriendChatTextOne::create() {
    return UIFactory::createInitialised<FriendChatTextOne>();
}

bool FriendChatTextOne::shownHero(ShownHero& hero) const {
    const FriendRecord* record = SocialStore::instance()->findFriend(otherId());
    if (!record) return false;
    hero = record->hero;
    return true;
}

FriendChatTextTwo* FriendChatTextTwo::create() {
    return UIFactory::createInitialised<FriendChatTextTwo>();
}

bool FriendChatTextTwo::shownHero(ShownHero& hero) const {
    const PlayerRecord& own = PlayerState::instance()->record();
    // Ignores the other party's id and always succeeds.
    hero.heroType = own.i32At(PlayerRecord::kShownHero);
    hero.quality = own.u8At(PlayerRecord::kShownQuality);
    hero.stars = own.u8At(PlayerRecord::kShownStars);
    hero.elite = own.u8At(PlayerRecord::kShownElite);
    return true;
}
