/*
 * Keeps one research slot in step with the player's research and gold. setSoldier() stores the
 * type and draws the whole slot; afterwards events on the bus trigger as much redrawing as they
 * call for. refreshState() stores the state it finds in m_state, and onClicked() later chooses
 * between a notice, the detail popup and no reaction from that stored value. The constructor and
 * destructor bracket the subscriptions.
 */
#include "game/buildings/SoldierUpBtn.h"

#include <string>

#include "engine/CCActionInterval.h"
#include "engine/core/CCString.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/SoldierUpInfoLayer.h"
#include "game/data/Cost.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/StringTable.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"

namespace {

// Each half of the icon's blink, in seconds.
constexpr float kBlinkHalf = 0.5f;
const ccColor3B kSoldierUpBtnAffordable = {255, 255, 255};
const ccColor3B kSoldierUpBtnShort = {255, 0, 0};
// Where the detail stands among the UI root's children.
constexpr int kDetailZ = 2;

}  // namespace

SoldierUpBtn* SoldierUpBtn::create() {
    return UIFactory::createInitialised<SoldierUpBtn>();
}

// Events can arrive from here on, before a type is set; the handlers therefore look up the soldier
// row before they redraw.
SoldierUpBtn::SoldierUpBtn() {
    subscribeAll(true);
}

// The bus subscriptions end before the object does, and the reference taken in onNodeLoaded() is
// given back.
SoldierUpBtn::~SoldierUpBtn() {
    subscribeAll(false);
    if (m_blink) m_blink->release();
}

// One table serves both subscribing and unsubscribing, so an event added here is also removed
// again in the destructor.
void SoldierUpBtn::subscribeAll(bool on) {
    const std::pair<GameEventId, void (SoldierUpBtn::*)(const GameEvent&)> events[] = {
        {SoldierResearchDoneEvent::kId, &SoldierUpBtn::onResearchDone},
        {SoldierResearchChangedEvent::kId, &SoldierUpBtn::onResearchChanged},
        {SoldierResearchStartedEvent::kId, &SoldierUpBtn::onResearchChanged},
        {ResourceChangedEvent::kId, &SoldierUpBtn::onResourceChanged},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

// Both base classes have their own onNodeLoaded(), so each is called by name; overriding without
// either call would skip that base's part of the loading.
void SoldierUpBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<SoldierUpBtn>::onNodeLoaded(node, nodeLoader);
    // The icon fades out in 0.5 seconds and back in 0.5, so a full blink takes one second. The
    // extra reference keeps the action alive while it is not running on the icon, which lets
    // refreshState() start it repeatedly.
    m_blink =
        CCRepeatForever::create(static_cast<CCActionInterval*>(CCSequence::createWithTwoActions(
            CCFadeTo::create(kBlinkHalf, 0), CCFadeTo::create(kBlinkHalf, 255))));
    m_blink->retain();
}

const LayoutButton<SoldierUpBtn> SoldierUpBtn::kButtons[] = {
    {"onClickedThis", &SoldierUpBtn::onClicked},
};

void SoldierUpBtn::setSoldier(int32_t type) {
    m_type = type;
    const SoldierInfo* row = SoldierData::instance()->find(type);
    if (!row) return;
    // refreshState() runs after refreshCost() because it has the last word on the cost pad:
    // refreshCost() shows the pad for a type below its top level, while a lab that is too low
    // hides it.
    refreshNotice();
    UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
    refreshCost();
    refreshLevel();
    refreshState();
}

void SoldierUpBtn::refreshAll() {
    if (!SoldierData::instance()->find(m_type)) return;
    refreshNotice();
    refreshCost();
    refreshLevel();
    refreshState();
}

void SoldierUpBtn::refreshNotice() {
    // A type at its top level has no next level to name the building's requirement of.
    const SoldierUpManager* research = SoldierUpManager::instance();
    if (!mNotice || research->isTopLevel(m_type)) return;
    StringTable& strings = StringTable::shared();
    // The requirement belongs to the level being aimed at: a type at level 3 asks for the one of
    // level 4.
    const int32_t level =
        UpgradeSoldierData::instance()->researchLevel(m_type, research->soldierLevel(m_type) + 1);
    mNotice->setString((std::string(strings.get("need_research")) + std::to_string(level) +
                        strings.get("need_research_num"))
                           .c_str());
}

void SoldierUpBtn::refreshCost() {
    const SoldierUpManager* research = SoldierUpManager::instance();
    // The return comes before the cost lookup, as a type at its top level has no next level to
    // price.
    if (research->isTopLevel(m_type)) {
        if (mCostPad) mCostPad->setVisible(false);
        return;
    }
    if (mCostPad) mCostPad->setVisible(true);
    if (!mCost) return;
    // The cost is looked up by the level the research starts from, so a type at level 3 passes 3
    // to get the price of reaching level 4.
    const Cost cost = Cost::ofResearch(m_type, research->soldierLevel(m_type));
    mCost->setString(std::to_string(cost.amount).c_str());
    mCost->setColor(ResourceMgr::instance()->isEnough(cost.resource, cost.amount, false)
                        ? kSoldierUpBtnAffordable
                        : kSoldierUpBtnShort);
}

void SoldierUpBtn::refreshLevel() {
    if (mLevel)
        mLevel->setString(
            std::to_string(SoldierUpManager::instance()->soldierLevel(m_type)).c_str());
}

void SoldierUpBtn::refreshState() {
    if (m_type == -1) {
        setVisible(false);
        return;
    }
    const SoldierUpManager* research = SoldierUpManager::instance();
    m_state = research->researchState(m_type);
    setVisible(true);
    // Pad, notice, opacity, blink and grey are first put back to a common start, so nothing from
    // the former state survives into the cases below.
    if (mCostPad) mCostPad->setVisible(true);
    if (mNotice) mNotice->setVisible(true);
    if (mIcon) {
        // Stopping the blink can leave the icon half faded, hence the full opacity set right after
        // it.
        if (m_blink && m_blinking) mIcon->stopAction(m_blink);
        mIcon->setOpacity(255);
    }
    m_blinking = false;
    setGray(false);
    switch (m_state) {
        case SoldierUpManager::kUnderResearch:
            if (mIcon && m_blink) {
                mIcon->runAction(m_blink);
                m_blinking = true;
            }
            // A type under research shows the cost pad and hides the notice just like one that can
            // be researched; the blink is the addition.
            [[fallthrough]];
        case SoldierUpManager::kCanResearch:
            if (mCostPad) mCostPad->setVisible(true);
            if (mNotice) mNotice->setVisible(false);
            break;
        case SoldierUpManager::kLabTooLow:
            if (mCostPad) mCostPad->setVisible(false);
            if (mNotice) mNotice->setVisible(true);
            break;
        case SoldierUpManager::kLocked: setVisible(false); break;
        case SoldierUpManager::kTopLevel:
            // No next level, so neither a cost nor a building requirement to show.
            if (mCostPad) mCostPad->setVisible(false);
            if (mNotice) mNotice->setVisible(false);
            break;
    }
    // While some research runs, only the type under research stays in colour; otherwise only types
    // that can be researched do. A researchable type is thus grey while another one is in
    // progress.
    const bool runs = research->researchRuns();
    setGray(runs ? m_state != SoldierUpManager::kUnderResearch
                 : m_state != SoldierUpManager::kCanResearch);
}

// The top level is asked for afresh, but the other decisions use the state of the last refresh.
// Greyness is not checked here, so a researchable slot greyed by another research still leads to
// its detail.
void SoldierUpBtn::onClicked(CCObject*, CCControlEvent) {
    if (m_type == -1 || SoldierUpManager::instance()->isTopLevel(m_type)) return;
    if (m_state == SoldierUpManager::kLabTooLow) {
        GameEventBus::instance()->post(
            NoticeTextEvent(StringTable::shared().get("research_limit"), 0));
        return;
    }
    if (m_state != SoldierUpManager::kCanResearch && m_state != SoldierUpManager::kUnderResearch)
        return;
    auto* detail = dynamic_cast<SoldierUpInfoLayer*>(
        openPopup(SoldierUpInfoLayer::kLayout, "SoldierUpInfoLayer",
                  SoldierUpInfoLayerLoader::loader(), this, getUIRoot(), 1, 1, 1, kDetailZ, 0));
    if (!detail) return;
    // fill() reads the type, so it must be set first; showing comes last so that the popup appears
    // with its values in place.
    detail->setSoldierType(m_type);
    detail->fill();
    detail->show(PopLayer::kDefaultDim);
}

// A finished research can change the level, and with it the next cost and the building
// requirement, so more than the state is redrawn.
void SoldierUpBtn::onResearchDone(const GameEvent&) {
    refreshAll();
}

void SoldierUpBtn::onResearchChanged(const GameEvent&) {
    // A slot whose type has no soldier row was never set up: a research elsewhere leaves it as
    // it was loaded rather than hiding it only now.
    if (SoldierData::instance()->find(m_type)) refreshState();
}

// The cast relies on subscribeAll() tying this handler to ResourceChangedEvent alone. Changes of
// resources other than gold are ignored.
void SoldierUpBtn::onResourceChanged(const GameEvent& event) {
    if (static_cast<const ResourceChangedEvent&>(event).type == ResourceMgr::kGold &&
        SoldierData::instance()->find(m_type))
        refreshCost();
}
