/*
 * Runs the contest page from two directions: events that deliver, clear or refresh the opponent
 * list, and a repeated update that shows, greys or reopens the door. A tap on a closed door opens
 * it at once if the list is already held; otherwise it requests the list, and onContestData opens
 * the door on arrival. Both ways go through OpenMatchDoorEvent, whose handler does the toggling.
 * After a refresh, m_matchRefreshed hands the reopening to updateContestPage, which waits for the
 * door to be closed.
 */
#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/ContestMatchBtn.h"
#include "game/battle/HubPageEvents.h"
#include "game/battle/RefreshMatchNotice.h"
#include "game/data/ContestDataEvent.h"
#include "game/data/InstanceManager.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/ServerClock.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/openPopup.h"

// The contest page (page 3) behind the hub's door: the list of five opponents, four cards and
// the own card, what beating one earns, the paid change of opponents and the ranking board.

namespace {

// The lobby levels from which the contest's door shows and opens.
constexpr int32_t kPagesFrom = 3;
constexpr int32_t kModesFrom = 5;
constexpr int32_t kBattleSearchLayerContestMaxStars = 3;
// The list's last entry is the hub's own card; the others go to the four cards in order.
constexpr int32_t kOwnCardSlot = 4;
// The change price grows with each change made, up to this many units.
constexpr int32_t kMaxPriceUnits = 5;
constexpr int32_t kReopenSeconds = 1;
constexpr int kPopupZ = 2;

}  // namespace

void BattleSearchLayer::openContestDoor() {
    if (m_doorState == kDoorOpen) {
        toggleDoor(3);
        return;
    }
    // Taps are dropped while the door is neither open nor closed, and while a list request is
    // under way, so repeated taps do not send it again.
    if (m_doorState != kDoorClosed || contestRequested() || !m_read) return;
    setLabel(mWorldRanking, std::to_string(PlayerState::instance()->contestRank()));
    // Puts the page back to nothing selected. The own button and the cards start disabled, and
    // fillContest enables those that have an entry, so a short list leaves the rest untappable.
    setShown(mMatchPad, false);
    setShown(mImpact1, false);
    mImpact1->setEnabled(false);
    for (size_t k = 0; k < kContestCards; ++k)
        if (CCControlButton* control = card(k)->getControl()) control->setEnabled(false);
    if (m_contestEntries.empty()) {
        // The list opens the door when it comes; a request that could not go out is asked
        // again at the next tap.
        InstanceManager::instance()->requestContestData();
        return;
    }
    fillContest();
    GameEventBus::instance()->post(OpenMatchDoorEvent());
}

bool BattleSearchLayer::contestRequested() {
    return InstanceManager::instance()->contestDataRequested();
}

void BattleSearchLayer::onContestData(const GameEvent& event) {
    // The event's entries are copied, so the page can be filled again later without the event. An
    // empty list replaces the old one but neither fills nor opens anything.
    m_contestEntries = static_cast<const ContestDataEvent&>(event).list.entries;
    if (m_contestEntries.empty()) return;
    fillContest();
    // During a refresh updateContestPage posts the opening itself. Posting here too would toggle
    // the door twice for one refresh.
    if (!m_matchRefreshed) GameEventBus::instance()->post(OpenMatchDoorEvent());
}

int32_t BattleSearchLayer::matchRefreshPrice() const {
    // The coming change is counted in, hence the 1 added. With a unit price of 10, no changes made
    // gives 10, three give 40, and four or more stay at 50.
    const int32_t changes = InstanceManager::instance()->contestRefreshCount();
    return PlayerState::instance()->contestRefreshPrice *
           std::clamp(changes + 1, 1, kMaxPriceUnits);
}

ContestMatchBtn* BattleSearchLayer::contestCard(size_t k) const {
    // Gives null for an index past the cards or a member of another type; card() turns that null
    // into a trap for callers that cannot go on without the card.
    return k < kContestCards ? dynamic_cast<ContestMatchBtn*>(mCards[k]) : nullptr;
}

ContestMatchBtn* BattleSearchLayer::card(size_t k) const {
    ContestMatchBtn* card = contestCard(k);
    if (!card) CC_TRAP("a battle hub member of another kind");
    return card;
}

void BattleSearchLayer::fillContest() {
    // Safe to call early or without a list: it then changes nothing, and controls disabled by
    // openContestDoor stay disabled.
    if (!m_read || !InstanceManager::instance()->contestOpen() || m_contestEntries.empty()) return;
    const int32_t price = matchRefreshPrice();
    setLabel(mMatchRefreshCost, std::to_string(price));
    setGrey(mMatchRefresh, PlayerState::instance()->record().diamonds() < price);
    // Entries beyond the expected five are ignored. Of those kept, 0 to 3 fill the cards and entry
    // 4 falls through to the own card below.
    const size_t count = std::min(m_contestEntries.size(), ContestList::kEntries);
    for (size_t i = 0; i < count; ++i) {
        const ContestEntry& entry = m_contestEntries[i];
        if (i < kContestCards) {
            ContestMatchBtn* shown = card(i);
            shown->fill(static_cast<int32_t>(i), static_cast<int32_t>(entry.opponentId),
                        entry.stars, entry.name, entry.itemReward, entry.medalReward);
            shown->impactFrame()->setVisible(false);
            if (CCControlButton* control = shown->getControl()) control->setEnabled(true);
            continue;
        }
        mImpact1->setEnabled(true);
        m_ownCardOpponentId = static_cast<int32_t>(entry.opponentId);
        // Kept so that onOpponentSelected can tell the own card's selection from that of another
        // card.
        m_ownCardIndex = kOwnCardSlot;
        setLabel(mPlayerName1, entry.name);
        // Two stars show mStars[0] and mStars[1] and hide mStars[2]; three show them all, add the
        // perfect picture and grey the button.
        for (int32_t s = 0; s < kBattleSearchLayerContestMaxStars; ++s)
            setShown(mStars[s], s < entry.stars);
        setShown(mPerfectPic1, entry.stars == kBattleSearchLayerContestMaxStars);
        setGrey(mImpact1, entry.stars == kBattleSearchLayerContestMaxStars);
    }
}

void BattleSearchLayer::showContestDetail(int32_t items, int32_t medals) {
    setShown(mMatchPad, true);
    setLabel(mMatchGold, std::to_string(items));
    setLabel(mMatchWood, std::to_string(medals));
    // The rewards are also stored in PlayerState, so the stored pair matches the one last shown on
    // the pad.
    PlayerState::instance()->battleRewardItems = items;
    PlayerState::instance()->battleRewardMedals = medals;
}

void BattleSearchLayer::onCardDetail(const GameEvent& event) {
    const auto& detail = static_cast<const ContestCardDetailEvent&>(event);
    if (m_read) showContestDetail(detail.itemReward, detail.medalReward);
}

void BattleSearchLayer::onOpponentSelected(const GameEvent& event) {
    // Choosing another card hides the own card's button. onClickedPlayer1 posts m_ownCardIndex
    // itself, so its own event leaves the button visible.
    if (m_read && static_cast<const ContestOpponentSelectedEvent&>(event).slot != m_ownCardIndex)
        setShown(mImpact1, false);
}

void BattleSearchLayer::onClickedPlayer1(CCObject*, CCControlEvent) {
    setShown(mImpact1, true);
    // Index 4 exists only in a full list, so the size is checked before the own entry is read.
    if (m_contestEntries.size() < ContestList::kEntries) return;
    const ContestEntry& own = m_contestEntries[kOwnCardSlot];
    showContestDetail(own.itemReward, own.medalReward);
    PlayerState::instance()->battleBestStars = own.stars;
    GameEventBus::instance()->post(ContestOpponentSelectedEvent(m_ownCardIndex));
}

void BattleSearchLayer::onPlayer1(CCObject*, CCControlEvent) {
    if (m_contestEntries.size() < ContestList::kEntries) return;
    const ContestEntry& own = m_contestEntries[kOwnCardSlot];
    // Three stars end in a notice, one or two ask through a prompt first, and none starts the
    // battle directly if the contest is open.
    if (own.stars == kBattleSearchLayerContestMaxStars) {
        GameEventBus::instance()->post(NoticeTextEvent("match_not_impact", 0));
    } else if (own.stars > 0) {
        GameEventBus::instance()->post(
            ShowContestPromptEvent(m_ownCardOpponentId, m_ownCardIndex, own.stars, own.name));
    } else if (InstanceManager::instance()->contestOpen()) {
        PlayerState::instance()->battleBestStars = own.stars;
        startContest(m_ownCardOpponentId, m_ownCardIndex, own.name);
    }
}

void BattleSearchLayer::onClickedRefreshMatch(CCObject*, CCControlEvent) {
    // Uses the same calculation as the label. Having exactly the price is enough: 50 diamonds pass
    // a price of 50.
    const int32_t price = matchRefreshPrice();
    if (PlayerState::instance()->record().diamonds() < price) {
        GameEventBus::instance()->post(NoticeTextEvent("diam_not_enough", 0));
        return;
    }
    // Nothing is paid here; the box is only given the price to show. The cast yields null if no
    // box of this type came back, and the call is then skipped.
    if (auto* box = dynamic_cast<RefreshMatchNotice*>(
            openPopup("layout/interface/hyg.ccbi", "RefreshMatchNotice",
                      RefreshMatchNoticeLoader::loader(), this, popupRoot(), 1, 1, 1, kPopupZ, 0)))
        box->showForChange(price);
}

void BattleSearchLayer::onClickedScore(CCObject*, CCControlEvent) {
    openScreen(screenOpeners().openScoreRanking, "score ranking", popupRoot());
}

void BattleSearchLayer::onOpenMatchDoor(const GameEvent&) {
    toggleDoor(3);
}

void BattleSearchLayer::onContestListReset(const GameEvent&) {
    // With the list empty, the next tap on a closed door requests a new one instead of showing old
    // opponents.
    m_contestEntries.clear();
}

void BattleSearchLayer::onMatchRefreshed(const GameEvent&) {
    // An open door is toggled first; the flag and time then let updateContestPage reopen it with
    // the new list.
    if (m_doorState == kDoorOpen) toggleDoor(3);
    m_matchRefreshed = true;
    m_matchRefreshTime = ServerClock::instance()->now();
}

void BattleSearchLayer::updateContestPage() {
    // Level 2 hides the door, levels 3 and 4 show it greyed, and from 5 it is usable.
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    if (lobby < kPagesFrom) {
        setShown(mMatchDoor, false);
        return;
    }
    if (lobby < kModesFrom) {
        setShown(mMatchDoor, true);
        setGrey(mMatchEnterBtn, true);
        setShown(mMatchBG, false);
        setShown(mMatchEftRoot, false);
        return;
    }
    setGrey(mMatchEnterBtn, false);
    setShown(mMatchEftRoot, InstanceManager::instance()->contestOpen());
    // A door that is neither open nor closed matches neither branch, so its nodes are left alone
    // while it moves.
    if (m_doorState == kDoorOpen) {
        setShown(mMatchDoor, false);
    } else if (m_doorState == kDoorClosed) {
        setShown(mMatchDoor, true);
        setShown(mMatchBG, false);
        if (m_matchRefreshed && tagDWORDTime::compare(ServerClock::instance()->now(),
                                                      m_matchRefreshTime) >= kReopenSeconds) {
            // The flag is cleared before posting, so one refresh gives one opening. A refresh at
            // second 100 reopens from second 101, provided the door is closed by then.
            m_matchRefreshed = false;
            m_matchRefreshTime = tagDWORDTime();
            GameEventBus::instance()->post(OpenMatchDoorEvent());
        }
    }
}
