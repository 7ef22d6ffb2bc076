/*
 * Keeps a scrolling contest list current: a ContestRankEvent refills the labels and rows from
 * RankStore, then replaces the see button. Rows report touches as control events; onRowDown clears
 * m_selected and takes the button away, onRowTapped sets the id and puts the button on the board,
 * and onVisit sends that id to SocialStore. The countdown runs apart from this, redrawn by update
 * from the server clock.
 */
#include "game/social/ScoreRanking.h"

#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/ServerClock.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/data/contestMeatReward.h"
#include "game/data/contestXisuiReward.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/ScoreRankingRecord.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopMenu.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopupUnder.h"
#include "game/ui/readCCBIFitted.h"

namespace {

constexpr int32_t kSecondsPerDay = 86400;
// Weekdays count from Sunday as 0, yet the contest week ends with Sunday, so secondsLeft treats it
// as the last day.
constexpr int32_t kSunday = 0;
// The contest is closed all Monday.
constexpr int kClosedWeekday = 1;

}  // namespace

ScoreRanking* ScoreRanking::create() {
    return UIFactory::createInitialised<ScoreRanking>();
}

ScoreRanking::ScoreRanking() {
    GameEventBus::instance()->subscribe(ContestRankEvent::kId, this, &ScoreRanking::onContestRank);
}

// Unsubscribing needs the same id, object and method as subscribing, or the bus would call a
// deleted board. The button is still held here if cleanup did not run.
ScoreRanking::~ScoreRanking() {
    GameEventBus::instance()->unsubscribe(ContestRankEvent::kId, this,
                                          &ScoreRanking::onContestRank);
    if (m_seeButton) m_seeButton->release();
}

// Adds the rest of today to the full days up to and including Sunday. Wednesday (3) at 18:00:00 is
// 64800 seconds into the day, which leaves 21600, plus 7 - 3 = 4 days of 86400: 367200 seconds.
int32_t ScoreRanking::secondsLeft(const tagDWORDTime& now) {
    const int weekday = tagDWORDTime::weekday(now);
    const int32_t intoDay = now.hour() * 3600 + now.minute() * 60 + now.second();
    const int32_t daysAfter = weekday == kSunday ? 0 : 7 - weekday;
    const int32_t restOfDay = intoDay == 0 ? 0 : kSecondsPerDay - intoDay;
    return restOfDay + daysAfter * kSecondsPerDay;
}

void ScoreRanking::fill() {
    showOwnRank();
    fillRows();
}

// The score in the player's record decides whether anything is earned, the store's rank how much.
// A ranked player with a score of 0 sees rewards of 0 and a rank of 0. A rank of 0 or below counts
// as unranked and gets the fixed rewards.
void ScoreRanking::showOwnRank() {
    const int32_t rank = RankStore::instance()->ownRank();
    const bool points = PlayerState::instance()->record().i32At(PlayerRecord::kScore) != 0;
    if (rank > 0) {
        mxisuidan->setString(std::to_string(points ? contestXisuiReward(rank) : 0).c_str());
        mrou->setString(std::to_string(points ? contestMeatReward(rank) : 0).c_str());
        const std::string text =
            std::to_string(points ? rank : 0) + StringTable::shared().get("ranking");
        mMyRanking->setString(text.c_str());
        return;
    }
    mxisuidan->setString(std::to_string(points ? kUnrankedXisui : 0).c_str());
    mrou->setString(std::to_string(points ? kUnrankedMeat : 0).c_str());
    mMyRanking->setString(StringTable::shared().get("out_ranking"));
}

void ScoreRanking::fillRows() {
    CCNode* container = mSV->getContainer();
    container->removeAllChildrenWithCleanup(true);
    const std::vector<RankRow>& rows = RankStore::instance()->contestRows();
    const auto withPoints =
        std::count_if(rows.begin(), rows.end(), [](const RankRow& row) { return row.points != 0; });
    const CCSize before = mSV->getContentSize();
    const float wanted =
        withPoints < kShownRows ? static_cast<float>(withPoints) * kRowHeight : kFullHeight;
    // The present height is the lower bound, so a refill can raise it but not lower it. Ten
    // scoring players want 10 * 62 = 620; a list already 800 high stays at 800.
    const float height = std::max(before.height, wanted);
    mSV->setContentSize(CCSize(before.width, height));

    // position counts the rows shown, i the whole list, so a skipped entry still uses up a rank:
    // with points 50, 0, 30 the third entry shows rank 3 in the second place.
    int position = 1;
    for (size_t i = 0; i < rows.size() && position <= kShownRows; ++i) {
        if (rows[i].points == 0) continue;
        auto* record = dynamic_cast<ScoreRankingRecord*>(
            readPopupLayout(ScoreRankingRecord::kLayout, "ScoreRankingRecord",
                            ScoreRankingRecordLoader::loader(), this, 0, 0, 1, 0));
        if (!record) {
            CCLog("ScoreRanking: %s holds no row; the list ends here", ScoreRankingRecord::kLayout);
            break;
        }
        record->setRecord(rows[i], static_cast<int32_t>(i + 1));
        record->addTarget(this, static_cast<SEL_CCControlHandler>(&ScoreRanking::onRowDown),
                          CCControlEventTouchDown | CCControlEventTouchDragOutside);
        record->addTarget(this, static_cast<SEL_CCControlHandler>(&ScoreRanking::onRowTapped),
                          CCControlEventTouchUpInside);
        const float rowHeight = record->getContentSize().height;
        addChildAligned(container, record, 0, 0,
                        CCPoint(0, (position - 1) * (rowHeight + kRowMargin)));
        ++position;
    }
    // Scrolls to the top: a view 400 high over content of 620 gets the offset -220, which brings
    // both top edges together. Content shorter than the view gets 0.
    const CCPoint offset = mSV->getContentOffset();
    mSV->setContentOffset(CCPoint(offset.x, std::min(0.0f, mSV->getViewSize().height - height)),
                          false);
    mSV->updateTouchRects();
}

void ScoreRanking::readSeeButton() {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("PopMenu", PopMenuLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    CCBReader* reader = new CCBReader(library);
    CCNode* button = readCCBIFitted(reader, kSeeLayout, this, 0, 0, 0);
    reader->release();
    if (!button) {
        CCLog("ScoreRanking: %s cannot be read; the board keeps its see button", kSeeLayout);
        return;
    }
    hideSeeButton();
    // Outside the tree this reference alone keeps the button alive. The old one is given up only
    // after a new one was read, so a failed read leaves it usable.
    button->retain();
    if (m_seeButton) m_seeButton->release();
    m_seeButton = button;
}

void ScoreRanking::hideSeeButton() {
    if (m_seeButton && m_seeButton->getParent()) m_seeButton->removeFromParentAndCleanup(true);
}

void ScoreRanking::onContestRank(const GameEvent&) {
    fill();
    readSeeButton();
}

void ScoreRanking::onRowDown(CCObject*, CCControlEvent) {
    hideSeeButton();
    m_selected = -1;
}

void ScoreRanking::onRowTapped(CCObject* sender, CCControlEvent event) {
    auto* record = dynamic_cast<ScoreRankingRecord*>(sender);
    if (!record) return;
    if (record->record().playerId == PlayerState::instance()->record().playerId()) {
        onRowDown(sender, event);
        return;
    }
    m_selected = record->record().playerId;
    if (!m_seeButton) return;
    hideSeeButton();
    const CCSize& size = record->getContentSize();
    // The row's position is taken as its top left corner: (10, 500) with a size of 600 by 60 gives
    // the centre (310, 470). The button is a child of the board, not of the scrolled container, so
    // the point goes through world space.
    const CCPoint centre = record->getPosition() + CCPoint(size.width * 0.5f, -size.height * 0.5f);
    const CCPoint at = convertToNodeSpace(record->getParent()->convertToWorldSpace(centre));
    m_seeButton->setPosition(at);
    addChild(m_seeButton, kSeeButtonZ);
    m_seeButton->setVisible(true);
}

void ScoreRanking::onVisit(CCObject*, CCControlEvent) {
    // Refills leave m_visited set, so a second press sends nothing even with another player
    // selected.
    if (m_visited) return;
    SocialStore::instance()->requestVisit(static_cast<uint32_t>(m_selected));
    m_visited = true;
}

void ScoreRanking::update(float) {
    const InstanceManager* instances = InstanceManager::instance();
    const tagDWORDTime now = ServerClock::instance()->now();
    if (instances->contestOpen() && tagDWORDTime::weekday(now) != kClosedWeekday)
        mResidueTime->setString(UIHelpers::formatDuration(secondsLeft(now)).c_str());
    else
        mResidueTime->setString(StringTable::shared().get("match_open_time_limit"));
    mResidueTime->setVisible(true);
}

// The pointer is nulled after the release so that the destructor does not release the button
// again.
void ScoreRanking::cleanup() {
    hideSeeButton();
    if (m_seeButton) m_seeButton->release();
    m_seeButton = nullptr;
    PopLayer::cleanup();
}

template <class F>
void ScoreRanking::forEachMember(ScoreRanking& o, F&& f) {
    f("mSV", o.mSV);
    f("mNotice", o.mNotice);
    f("mMyRanking", o.mMyRanking);
    f("mResidueTime", o.mResidueTime);
    f("mxisuidan", o.mxisuidan);
    f("mrou", o.mrou);
}

const LayoutButton<ScoreRanking> ScoreRanking::kButtons[] = {
    {"onClickedClose", &ScoreRanking::onClickedClose},
    {"onVisit", &ScoreRanking::onVisit},
};

void ScoreRanking::onLayoutBound() {
    // Read now rather than on the first ranking: a row tapped before it finds its button.
    readSeeButton();
    fill();
}
