/*
 * Fills and drives one row of the conversation list. setEntry shows a whole entry;
 * refreshLastMessage later renews just the badge, text and time from SocialStore for the player in
 * m_entry. showSign cuts a text to m_signRoom, which onLayoutBound measures once, so binding has
 * to come before an entry is set. Touches go through m_swipe, which tells a swipe, revealing the
 * delete node, from a tap, opening the chat and clearing the unread count.
 */
#include "game/social/FriendInfoButton.h"

#include <string>

#include "engine/CCTouch.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/CharsetConversion.h"
#include "game/social/formatChatTime.h"
#include "game/ui/UIFactory.h"

namespace {

// The state texts of the server notices, by kind 1 to 4.
const char* const kStateTexts[] = {"state_cue1", "state_cue2", "state_cue3", "state_cue4"};
// The gap between the message's end and the unread badge.
constexpr float kSignGap = 8;
const char32_t kEllipsis[] = U"\u2026";

}  // namespace

FriendInfoButton* FriendInfoButton::create() {
    return UIFactory::createInitialised<FriendInfoButton>();
}

template <class F>
void FriendInfoButton::forEachMember(FriendInfoButton& o, F&& f) {
    f("delete_back", o.m_deleteBack);
    f("name", o.m_name);
    f("sign", o.m_sign);
    f("achieve", o.m_achieve);
    f("star", o.m_card.stars, LayoutMember::kOptional);
    f("icon", o.m_card.icon, LayoutMember::kOptional);
    f("hero_level_back", o.m_card.qualityBack, LayoutMember::kOptional);
    f("mPad", o.m_card.pad, LayoutMember::kOptional);
    f("mElite", o.m_card.elite, LayoutMember::kOptional);
    f("info_back", o.m_infoBack);
    f("info_num", o.m_infoNum);
    f("delete", o.m_deleteButton, LayoutMember::kOptional);
}

const LayoutButton<FriendInfoButton> FriendInfoButton::kButtons[] = {
    {"click_delete", &FriendInfoButton::onClickDelete},
    {"click_add", &FriendInfoButton::onClickAdd},
};

void FriendInfoButton::onLayoutBound() {
    // touchArea returns this parent and the touch handlers test against it, so a row without one
    // stops here.
    if (!m_deleteBack->getParent()) CC_TRAP("a conversation row whose delete node stands alone");
    m_name->setColor(ccc3(0, 255, 0));
    m_name->setDimensions(CCSize(m_name->getContentSize().width, 0));
    m_deleteBack->setVisible(false);
    // With the badge's left edge at 300 and the text placed at 100, the room is 300 - 100 - 8 =
    // 192.
    m_signRoom = m_infoBack->boundingBox().getMinX() - m_sign->getPositionX() - kSignGap;
}

void FriendInfoButton::showSign(const std::string& text) {
    m_sign->setString(text.c_str());
    if (m_sign->getContentSize().width <= m_signRoom) return;
    // The most characters that fit with the ellipsis after them; none at worst.
    const std::u32string chars = utf8ToUcs4(text.c_str());
    const auto cut = [&chars](size_t n) { return chars.substr(0, n) + kEllipsis; };
    // Binary search for the cut: "fits" is taken to fit and "fails" is known not to. With ten
    // characters of which six fit, n goes 5, 7, 6 and the loop ends at fits = 6, fails = 7. An
    // empty text skips the loop.
    size_t fits = 0, fails = chars.size();
    while (fails - fits > 1) {
        const size_t n = fits + (fails - fits) / 2;
        m_sign->setString(ucs4ToUtf8(cut(n).c_str()).c_str());
        (m_sign->getContentSize().width <= m_signRoom ? fits : fails) = n;
    }
    // Set once more, since the last length tried may be one that did not fit.
    m_sign->setString(ucs4ToUtf8(cut(fits).c_str()).c_str());
}

void FriendInfoButton::setEntry(const Entry& entry) {
    // Stored before the hero is looked up: a tap and the delete button work from the id and the
    // time even when the rest of the row stays unfilled.
    m_entry.playerId = entry.playerId;
    m_entry.time = entry.time;
    ShownHero hero = entry.hero;
    // For types 0 and -1 the card takes the hero that cardHero returns for a default one, while
    // m_entry keeps the hero as given.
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
    showSign(sign);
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
    // The badge is already renewed; without stored messages the old text and time stay.
    if (chats.empty()) return;
    m_entry.time = chats.back().time;
    m_entry.text = chats.back().text;
    m_entry.hasLastMessage = true;
    m_achieve->setString(formatChatTime(m_entry.time).c_str());
    showSign(m_entry.text);
}

void FriendInfoButton::onClickDelete(CCObject*, CCControlEvent) {
    SocialStore::instance()->markMessage(m_entry.playerId, m_entry.time, 1, 0);
}

void FriendInfoButton::onClickAdd(CCObject*, CCControlEvent) {}

// --- Touches -----------------------------------------------------------------------------------

bool FriendInfoButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false gives the touch up, so no later event of it reaches this row.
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
    // A cancelled touch is handled as a lifted one, so m_swipe gets to finish it as well.
    ccTouchEnded(touch, event);
}
