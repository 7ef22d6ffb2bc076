/*
 * Draws one ranking entry and turns raw touches into control events for its listeners.
 * ccTouchBegan stores where a touch began and ccTouchEnded compares the release with that point,
 * so a tap is told from a drag of the list without following the moves between.
 */
#include "game/social/ScoreRankingRecord.h"

#include <string>

#include "engine/CCTouch.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCPointExtension.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerState.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

// The backgrounds of ranks 1 to 3, and of the player's own row below them.
constexpr const char* kTopBackgrounds[] = {"layout/layoutpic/c_phb_hui4.png",
                                           "layout/layoutpic/c_phb_hui3.png",
                                           "layout/layoutpic/c_phb_hui2.png"};
constexpr const char* kOwnBackground = "layout/layoutpic/c_phb_hui1.png";

}  // namespace

ScoreRankingRecord* ScoreRankingRecord::create() {
    return UIFactory::createInitialised<ScoreRankingRecord>();
}

bool ScoreRankingRecord::init() {
    if (!CCControl::init()) return false;
    // Placed by its anchor, as the board aligns it: not at its corner as a layer would be.
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    return true;
}

void ScoreRankingRecord::setRecord(const RankRow& row, int32_t rank) {
    // The row keeps its own copy of the entry: the board reads the player id from it at a tap,
    // when the store's list may have changed.
    m_row = row;
    mRank->setString(std::to_string(rank).c_str());
    mName->setString(row.name.c_str());
    mRep->setString(std::to_string(row.points).c_str());
    const bool own = row.playerId == PlayerState::instance()->record().playerId();
    const char* background = nullptr;
    // The rank is tested before ownership, so the player's own row at rank 2 looks like any second
    // place. Other rows get no background here and keep the one they have.
    if (rank >= 1 && rank <= 3)
        background = kTopBackgrounds[rank - 1];
    else if (own)
        background = kOwnBackground;
    if (background && !UIHelpers::showFrame(mBackgroundPIc, background))
        CCLog("ScoreRankingRecord: %s cannot be shown; the background stays", background);
}

bool ScoreRankingRecord::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !areAncestorsVisible()) return false;
    if (!isTouchInside(touch)) {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
        return false;
    }
    m_tracking = true;
    m_touchDown = touch->getLocation();
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

void ScoreRankingRecord::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!m_tracking) return;
    m_tracking = false;
    // The limit itself is no longer a tap: a release 6 across and 8 up is 10 away and sends
    // nothing, 6 across and 7 up is about 9.2 and counts.
    if (ccpDistance(touch->getLocation(), m_touchDown) < kTapDistance)
        sendActionsForControlEvents(CCControlEventTouchUpInside);
}

template <class F>
void ScoreRankingRecord::forEachMember(ScoreRankingRecord& o, F&& f) {
    f("mRank", o.mRank);
    f("mName", o.mName);
    f("mRep", o.mRep);
    f("mBackgroundPIc", o.mBackgroundPIc);
}
