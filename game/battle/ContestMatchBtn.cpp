/*
 * Runs an opponent card whose selection is shared through the event bus rather than through
 * pointers between cards. The hub calls fill once the layout has bound the nodes; a tap then posts
 * the card's slot, and each subscribed card compares it with its own to show or hide its frame.
 * The battle button picks one of three events by the stars kept from fill.
 */
#include "game/battle/ContestMatchBtn.h"

#include <algorithm>
#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/HubPageEvents.h"
#include "game/battle/setBattleButtonBackground.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"

ContestMatchBtn* ContestMatchBtn::create() {
    return UIFactory::createInitialised<ContestMatchBtn>();
}

// Subscribing this early means a selection can arrive before the layout has bound the frame, hence
// the null check in onOpponentSelected.
ContestMatchBtn::ContestMatchBtn() {
    GameEventBus::instance()->subscribe(ContestOpponentSelectedEvent::kId, this,
                                        &ContestMatchBtn::onOpponentSelected);
}

// Has to name the same id, object and method as the constructor, or the bus would keep calling a
// destroyed card.
ContestMatchBtn::~ContestMatchBtn() {
    GameEventBus::instance()->unsubscribe(ContestOpponentSelectedEvent::kId, this,
                                          &ContestMatchBtn::onOpponentSelected);
}

void ContestMatchBtn::fill(int32_t slot, int32_t opponentId, int32_t stars, const std::string& name,
                           int32_t itemReward, int32_t medalReward) {
    m_slot = slot;
    m_opponentId = opponentId;
    m_stars = std::clamp(stars, 0, kMaxStars);
    m_name = name;
    m_itemReward = itemReward;
    m_medalReward = medalReward;
    // Two stars light the sprites at 0 and 1 and leave 2 dark. The nodes are used unchecked, so
    // they must be bound by now.
    for (int i = 0; i < kMaxStars; ++i) mMatchStar[i]->setVisible(i < m_stars);
    mPerfectPic->setVisible(m_stars == kMaxStars);
    mPlayerName->setString(m_name.c_str());
    setBattleButtonBackground(mShowImpact);
    // A refilled card starts unselected.
    mShowImpact->setVisible(false);
}

void ContestMatchBtn::onClickedPlayer(CCObject*, CCControlEvent) {
    mShowImpact->setGrayScale(m_stars == kMaxStars);
    mShowImpact->setVisible(true);
    GameEventBus* bus = GameEventBus::instance();
    bus->post(ContestCardDetailEvent(m_itemReward, m_medalReward));
    // This card receives its own event as well; its slot matches, so the frame stays visible while
    // cards with other slots hide theirs.
    bus->post(ContestOpponentSelectedEvent(m_slot));
}

void ContestMatchBtn::onPlayer(CCObject*, CCControlEvent) {
    GameEventBus* bus = GameEventBus::instance();
    if (m_stars == 0) {
        // Cleared before the post, so whoever handles the start event already reads 0.
        PlayerState::instance()->battleBestStars = 0;
        bus->post(StartContestBattleEvent(m_opponentId, m_slot, m_name));
    } else if (m_stars < kMaxStars) {
        bus->post(ShowContestPromptEvent(m_opponentId, m_slot, m_stars, m_name));
    } else {
        bus->post(NoticeTextEvent("match_not_impact", 0));
    }
}

void ContestMatchBtn::onOpponentSelected(const GameEvent& event) {
    if (mShowImpact)
        mShowImpact->setVisible(static_cast<const ContestOpponentSelectedEvent&>(event).slot ==
                                m_slot);
}

void ContestMatchBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<ContestMatchBtn>::onNodeLoaded(node, nodeLoader);
    setVisible(true);
}

const LayoutButton<ContestMatchBtn> ContestMatchBtn::kButtons[] = {
    {"onClickedPlayer", &ContestMatchBtn::onClickedPlayer},
    {"onPlayer", &ContestMatchBtn::onPlayer},
};
