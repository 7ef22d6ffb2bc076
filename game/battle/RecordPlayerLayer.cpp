/*
 * Lays the replay controls over a ReplayView. Once a frame update copies the view's state into the
 * labels, stars and the two stages, while the buttons restart the view, change the scheduler's
 * time scale or leave. That scale belongs to the shared director and not to this layer, so it is
 * set back on the way out.
 */
#include "game/battle/RecordPlayerLayer.h"

#include <cstdio>

#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/battle/ReplayView.h"
#include "game/ui/CloudScene.h"
#include "game/ui/UIFactory.h"

namespace {

CCScheduler* scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

RecordPlayerLayer* RecordPlayerLayer::create() {
    return UIFactory::createInitialised<RecordPlayerLayer>();
}

const LayoutButton<RecordPlayerLayer> RecordPlayerLayer::kButtons[] = {
    {"onClickPlayBtn", &RecordPlayerLayer::onClickPlayBtn},
    {"onClickedAddRate", &RecordPlayerLayer::onClickedAddRate},
    {"onClickedReturn", &RecordPlayerLayer::onClickedReturn},
};

void RecordPlayerLayer::onLayoutBound() {
    mPlayStage->setVisible(true);
    mEndStage->setVisible(false);
    mlbtn->setVisible(true);
}

void RecordPlayerLayer::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
}

// A speed chosen in a replay never outlives it.
void RecordPlayerLayer::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
    scheduler()->setTimeScale(1.0f);
}

void RecordPlayerLayer::update(float) {
    // Until a view is set, the state from onLayoutBound stays.
    if (!m_view) return;
    const bool ended = m_view->ended();
    mPlayStage->setVisible(!ended);
    mEndStage->setVisible(ended);
    BattleScore& score = m_view->score();
    // Brings the score up to date before its percent and stars are read.
    score.update();
    char percent[16];
    std::snprintf(percent, sizeof percent, "%d%%", score.percent);
    mPro->setString(percent);
    // With 2 stars, indices 0 and 1 show and 2 is hidden.
    for (int i = 0; i < 3; ++i) mStar[i]->setVisible(i < score.stars);
}

void RecordPlayerLayer::onClickPlayBtn(CCObject*, CCControlEvent) {
    // Restarts from the data the view already holds, and only once the replay has ended.
    if (m_view && m_view->ended()) m_view->load(m_view->data());
}

void RecordPlayerLayer::onClickedAddRate(CCObject*, CCControlEvent) {
    // The scheduler itself holds the current rate: taps go 1, 2 and so on up to kMaxRate, then
    // back to 1.
    float rate = scheduler()->getTimeScale() + 1;
    if (rate > kMaxRate) rate = 1;
    char text[32];
    std::snprintf(text, sizeof text, "X %d", static_cast<int>(rate));
    mRate->setString(text);
    scheduler()->setTimeScale(rate);
}

void RecordPlayerLayer::onClickedReturn(CCObject*, CCControlEvent) {
    // Reset before the scene change begins, not only when onExit comes.
    scheduler()->setTimeScale(1.0f);
    // A maker that gives no scene leads to the village.
    CloudScene::enter([]() -> CCScene* { return nullptr; },
                      CloudScene::kCleanupOld | CloudScene::kThroughCloud);
}
