/*
 * Shows one found player as a row and sends the friend request when its button is pressed.
 * setPlayer() stores the player's id, which onClicked() later sends, then fills the hero card and
 * the texts. The layout's nodes are all bound as optional, so code that touches one checks it for
 * null first.
 */
#include "game/social/AddFriendButton.h"

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SocialStore.h"
#include "game/ui/UIFactory.h"

namespace {

const ccColor3B kNameColour = {0, 255, 0};

}  // namespace

AddFriendButton* AddFriendButton::create() {
    return UIFactory::createInitialised<AddFriendButton>();
}

template <class F>
void AddFriendButton::forEachMember(AddFriendButton& o, F&& f) {
    f("name", o.m_name, LayoutMember::kOptional);
    f("sign", o.m_sign, LayoutMember::kOptional);
    f("achieve", o.m_achieve, LayoutMember::kOptional);
    f("star", o.m_card.stars, LayoutMember::kOptional);
    f("icon", o.m_card.icon, LayoutMember::kOptional);
    f("hero_level_back", o.m_card.qualityBack, LayoutMember::kOptional);
    f("mPad", o.m_card.pad, LayoutMember::kOptional);
    f("mElite", o.m_card.elite, LayoutMember::kOptional);
    f("add_friend", o.m_add, LayoutMember::kOptional);
}

const LayoutButton<AddFriendButton> AddFriendButton::kButtons[] = {
    {"onClicked", &AddFriendButton::onClicked},
};

void AddFriendButton::onLayoutBound() {
    if (!m_name) return;
    // Runs before setPlayer() writes a name, so the width measured is the layout's own. A height
    // of 0 lets the label grow with its text while that width stays fixed.
    m_name->setColor(kNameColour);
    m_name->setDimensions(CCSize(m_name->getContentSize().width, 0));
}

void AddFriendButton::setPlayer(uint32_t playerId, int32_t heroType, uint8_t quality, uint8_t stars,
                                uint8_t elite, const std::string& name,
                                const std::string& signature) {
    m_playerId = playerId;
    ShownHero hero;
    hero.heroType = heroType;
    hero.quality = quality;
    hero.stars = stars;
    hero.elite = elite;
    // The whole hero is replaced, so the quality, stars and elite passed in are dropped along with
    // the type.
    if (heroType == 0 || heroType == -1) hero = cardHero(ShownHero());
    if (!showHeroCard(m_card, hero)) return;
    if (m_sign) m_sign->setString(signature.c_str());
    if (m_name) m_name->setString(name.c_str());
}

// A request that was not sent leaves the button for another try.
void AddFriendButton::onClicked(CCObject*, CCControlEvent) {
    // The button's visibility doubles as the mark that no request has gone out yet: once it is
    // hidden, further clicks end here.
    if (!m_add || !m_add->isVisible()) return;
    if (!SocialStore::instance()->requestAddFriend(m_playerId)) return;
    m_add->setVisible(false);
    if (m_achieve) m_achieve->setVisible(false);
}
