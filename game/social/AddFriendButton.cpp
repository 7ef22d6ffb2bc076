#include "game/social/AddFriendButton.h"

#include <cstring>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/social/SocialStore.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

namespace {

const ccColor3B kNameColour = {0, 255, 0};

}  // namespace

AddFriendButton* AddFriendButton::create() {
    return UIFactory::createInitialised<AddFriendButton>();
}

bool AddFriendButton::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    const auto bind = [&](const char* member, auto*& field) {
        return bindMember(memberVariableName, member, node, field);
    };
    return bind("name", m_name) || bind("sign", m_sign) || bind("achieve", m_achieve) ||
           bind("star", m_card.stars) || bind("icon", m_card.icon) ||
           bind("hero_level_back", m_card.qualityBack) || bind("mPad", m_card.pad) ||
           bind("mElite", m_card.elite) || bind("add_friend", m_add);
}

void AddFriendButton::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!m_name) return;
    m_name->setColor(kNameColour);
    m_name->setDimensions(CCSize(m_name->getContentSize().width, 0));
}

SEL_CCControlHandler AddFriendButton::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target != this || std::strcmp(selectorName, "onClicked") != 0) return nullptr;
    return static_cast<SEL_CCControlHandler>(&AddFriendButton::onClicked);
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
    if (heroType == 0 || heroType == -1) hero = cardHero(ShownHero());
    if (!showHeroCard(m_card, hero)) return;
    if (m_sign) m_sign->setString(signature.c_str());
    if (m_name) m_name->setString(name.c_str());
}

// A request that was not sent leaves the button for another try.
void AddFriendButton::onClicked(CCObject*, CCControlEvent) {
    if (!m_add || !m_add->isVisible()) return;
    if (!SocialStore::instance()->requestAddFriend(m_playerId)) return;
    m_add->setVisible(false);
    if (m_achieve) m_achieve->setVisible(false);
}
