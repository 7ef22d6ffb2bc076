/*
 * Runs the research panel: a row of soldier slots and a lower part that switches between a hint
 * and a running research with its countdown. Loading creates the slots, showFor() stores the lab,
 * refreshes and shows the panel, and update() then keeps the countdown current. Research events
 * from the bus call refresh() for the panel's own nodes, while the slots listen for themselves.
 */
#include "game/buildings/SoldierUpgradeLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/SoldierUpBtn.h"
#include "game/data/SoldierUpManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

SoldierUpgradeLayer* SoldierUpgradeLayer::create() {
    return UIFactory::createInitialised<SoldierUpgradeLayer>();
}

// Subscribing here and unsubscribing in the destructor means events can reach the panel even while
// it is hidden.
SoldierUpgradeLayer::SoldierUpgradeLayer() {
    subscribeAll(true);
}

SoldierUpgradeLayer::~SoldierUpgradeLayer() {
    subscribeAll(false);
}

void SoldierUpgradeLayer::subscribeAll(bool on) {
    const std::pair<GameEventId, void (SoldierUpgradeLayer::*)(const GameEvent&)> events[] = {
        {SoldierResearchDoneEvent::kId, &SoldierUpgradeLayer::onResearchEvent},
        {SoldierResearchStartedEvent::kId, &SoldierUpgradeLayer::onResearchEvent},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

const LayoutButton<SoldierUpgradeLayer> SoldierUpgradeLayer::kButtons[] = {
    {"onClickedImme", &SoldierUpgradeLayer::onClickedImme},
    {"onClickedClose", &SoldierUpgradeLayer::onClickedClose},
};

void SoldierUpgradeLayer::onLayoutBound() {
    for (CCSprite* pad : mPadIcon)
        if (pad) pad->setGrayScale(true);
    // The slot index doubles as the soldier type: slot 0 shows type 0, slot 1 type 1 and so on.
    // Reordering the roots in the layout therefore moves types on screen without changing which
    // slot holds them.
    for (int i = 0; i < kSlotCount; ++i) {
        auto* slot = dynamic_cast<SoldierUpBtn*>(readWithLoaders(
            {{"SoldierUpBtn", SoldierUpBtnLoader::loader()}}, SoldierUpBtn::kLayout, this, 0));
        // One slot that fails to load is logged and skipped, so the remaining ones still appear.
        if (!slot) {
            CCLog("SoldierUpgradeLayer: slot %d cannot be read from %s", i, SoldierUpBtn::kLayout);
            continue;
        }
        m_slots[i] = slot;
        slot->setSoldier(i);
        if (mSBRoot[i]) addChildAligned(mSBRoot[i], slot, 1, 1, CCPoint());
    }
    setVisible(false);
}

void SoldierUpgradeLayer::showFor(int32_t labId) {
    // The lab is also the manager's menu building: the one its research refreshes.
    m_labId = labId;
    refresh();
    show(kDefaultDim);
}

// The finish-now pad and the "after" node show during a research, the notice and the "before" node
// otherwise; exactly one of these pairs is visible at a time.
void SoldierUpgradeLayer::refresh() {
    const bool runs = SoldierUpManager::instance()->researchRuns();
    if (mImmePad) mImmePad->setVisible(runs);
    if (mSelNotice) mSelNotice->setVisible(!runs);
    if (mBefore) mBefore->setVisible(!runs);
    if (mAfter) mAfter->setVisible(runs);
    // Time and price are written at once, so the pad does not show old figures until the next
    // update.
    if (runs) showTimeLeft();
}

void SoldierUpgradeLayer::update(float) {
    // The pad's visibility, set by refresh(), serves as the sign that a research is running.
    if (mImmePad && mImmePad->isVisible()) showTimeLeft();
}

// The price is asked for together with the remaining time, so both labels are renewed in the same
// pass.
void SoldierUpgradeLayer::showTimeLeft() {
    const SoldierUpManager* research = SoldierUpManager::instance();
    if (mLeftTime)
        mLeftTime->setString(UIHelpers::formatDuration(research->remainingSeconds()).c_str());
    if (mCostDiam) mCostDiam->setString(std::to_string(research->finishNowPrice()).c_str());
}

void SoldierUpgradeLayer::onClickedImme(CCObject*, CCControlEvent) {
    const SoldierUpManager* research = SoldierUpManager::instance();
    // The manager is asked again because the research may have ended since the pad was last shown;
    // the box then gets the price at the moment of the tap.
    if (!research->researchRuns()) return;
    openFinishNowBox(research->finishNowPrice(), SoldierUpManager::kFinishNowJob,
                     research->researching());
}

void SoldierUpgradeLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

// Start and completion share this handler, since refresh() reads the current situation from the
// manager and needs nothing from the event.
void SoldierUpgradeLayer::onResearchEvent(const GameEvent&) {
    refresh();
}
