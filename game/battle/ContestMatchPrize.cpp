/*
 * Shows what the player's current contest rank earns and lets it be claimed. The layout binding
 * hides the box until show() has filled its labels, and the OK button tries the claim, announces a
 * successful one on the event bus and closes the box.
 */
#include "game/battle/ContestMatchPrize.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/StringTable.h"
#include "game/data/contestMeatReward.h"
#include "game/data/contestXisuiReward.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

ContestMatchPrize::ContestMatchPrize() : PopLayer(true) {}

ContestMatchPrize* ContestMatchPrize::create() {
    return UIFactory::createInitialised<ContestMatchPrize>();
}

// The rank is read anew on each call, so amounts and text agree with each other.
void ContestMatchPrize::show() {
    setVisible(true);
    const int32_t rank = PlayerState::instance()->contestRank();
    mxisuidan->setString(std::to_string(contestXisuiReward(rank)).c_str());
    mrounum->setString(std::to_string(contestMeatReward(rank)).c_str());
    StringTable& strings = StringTable::shared();
    nPrizeNoticeL->setString(strings.get("m_match_prize_left"));
    // Rank 7 gives "7" followed by the "ranking" text; 0 or less counts as unranked.
    const std::string ranking =
        rank > 0 ? std::to_string(rank) + strings.get("ranking") : strings.get("out_ranking");
    nPrizeNoticeM->setString(ranking.c_str());
    nPrizeNoticeR->setString(strings.get("m_match_prize_right"));
    UIHelpers::showFrame(mTypeIcon, kTypeIcon);
    // Picks PopLayer's overload, which takes the dimming; it is not a call to itself.
    show(kDefaultDim);
}

void ContestMatchPrize::onClickedOK(CCObject*, CCControlEvent) {
    // A handler of the event, or close() itself, may drop the last reference, so the box holds one
    // of its own until it is done.
    retain();
    // A claim that fails posts nothing, yet the box closes all the same.
    if (RankStore::claimContestReward()) GameEventBus::instance()->post(ContestRewardTakenEvent());
    close();
    release();
}

const LayoutButton<ContestMatchPrize> ContestMatchPrize::kButtons[] = {
    {"onClickedOK", &ContestMatchPrize::onClickedOK},
};

void ContestMatchPrize::onLayoutBound() {
    setVisible(false);
}
