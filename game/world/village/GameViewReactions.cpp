/*
 * Defines how the village view answers game events. The handlers take the event by const
 * reference, and with one exception their bodies are empty, so a call to them leaves the view as
 * it was. The exception is onSoldiersChanged, which passes control to refreshCampSoldiers.
 */
#include "game/world/village/GameView.h"

// Stand-ins until the reactions come: the events are heard and change nothing, but for the
// soldier figures, which follow the camps and the unlocked types.

void GameView::onBuildingUpgradeTimerAdded(const GameEvent&) {}

void GameView::onBuildingUpgraded(const GameEvent&) {}

void GameView::onBuildingUpgradeTimerRemoved(const GameEvent&) {}

void GameView::onHarvestState(const GameEvent&) {}

void GameView::onWorkerReleased(const GameEvent&) {}

void GameView::onBuildingBusy(const GameEvent&) {}

void GameView::onMsgboxExResult(const GameEvent&) {}

void GameView::onHeroDefenceSlotChanged(const GameEvent&) {}

void GameView::onHeroAdded(const GameEvent&) {}

void GameView::onNoticeText(const GameEvent&) {}

void GameView::onBuildingUpgradeStarted(const GameEvent&) {}

void GameView::onHeroStarUp(const GameEvent&) {}

void GameView::onGroundItemRemoved(const GameEvent&) {}

void GameView::onGroundItemBusy(const GameEvent&) {}

void GameView::onFloatingNumber(const GameEvent&) {}

void GameView::onTreasureOpened(const GameEvent&) {}

void GameView::onHeroQualityUp(const GameEvent&) {}

void GameView::onOpenStore(const GameEvent&) {}

void GameView::onHeroEliteUp(const GameEvent&) {}

void GameView::onDataError(const GameEvent&) {}

void GameView::onAchievementPopup(const GameEvent&) {}

void GameView::onOrnamentFlagChanged(const GameEvent&) {}

void GameView::onOrnamentSold(const GameEvent&) {}

// The event is left unnamed and unread, so the refresh cannot be narrowed to what changed: it runs
// in the same way for any such event.
void GameView::onSoldiersChanged(const GameEvent&) {
    refreshCampSoldiers();
}

// Takes two numbers instead of an event and ignores both.
void GameView::setObjectBusy(int32_t, int32_t) {}
