/*
 * Drives a building's work or rest state from its record. The first step looks the record up
 * through the view and decides whether the action goes on; each later step works out the state
 * again and hands it to the view. No state change is signalled to the action: it polls, so a
 * filled store or an ended research shows at the next step. The inherited duration doesn't end it,
 * because isDone answers from m_finished alone.
 */
#include "game/world/WorkUnitBehavior.h"

#include "game/data/HeroManager.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/s_building_info.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"

namespace {

// Building kinds, as the player state names them.
constexpr int kGoldMine = 2;
constexpr int kLoggingCamp = 5;
constexpr int kWoodStorage = 6;
constexpr int kArmory = 9;
constexpr int kWorkshop = 11;
constexpr int kResearchLab = 13;
constexpr int kAltar = 16;

// The kinds whose layouts show work and rest.
bool hasWorkAnimation(int kind) {
    switch (kind) {
        case kGoldMine:
        case kLoggingCamp:
        case kWoodStorage:
        case kArmory:
        case kWorkshop:
        case kResearchLab:
        case kAltar: return true;
        default: return false;
    }
}

}  // namespace

WorkUnitBehavior* WorkUnitBehavior::create(UnitView* view) {
    auto* action = new WorkUnitBehavior();
    action->init(view);
    action->autorelease();
    return action;
}

bool WorkUnitBehavior::init(UnitView* view) {
    if (!initWithDuration(1.0f)) return false;
    m_unitView = view;
    m_record = nullptr;
    m_finished = false;
    apply();
    return true;
}

CCObject* WorkUnitBehavior::copyWithZone(CCZone* zone) {
    WorkUnitBehavior* copy = zone && zone->m_pCopyObject
                                 ? static_cast<WorkUnitBehavior*>(zone->m_pCopyObject)
                                 : new WorkUnitBehavior();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    // init clears the record and the finished flag, so the copy does its own lookup on its first
    // step.
    copy->init(m_unitView);
    return copy;
}

bool WorkUnitBehavior::isDone() {
    return m_finished;
}

void WorkUnitBehavior::step(float) {
    if (!m_record && !m_finished) {
        m_record = m_unitView->buildingRecord();
        // A null record or a kind without work animation ends the action.
        m_finished = !m_record || !hasWorkAnimation(m_record->kind);
    }
    // Runs even when the line above has just finished the action: this is what gives a kind
    // without work animation its single "stop".
    apply();
}

void WorkUnitBehavior::apply() {
    if (!m_record) return;
    m_unitView->setAnimState(isWorking(*m_record) ? kUnitStateWork : kUnitStateStop, 0, false);
}

bool WorkUnitBehavior::isWorking(const s_building_info& record) const {
    if (record.level == 0 || record.upgrading()) return false;
    switch (record.kind) {
        case kGoldMine:
        case kLoggingCamp:
        // fillRatio is 0 without a provider, so such a building counts as not full and shows work.
        case kWoodStorage: return m_unitView->fillRatio() < 1.0f;
        case kWorkshop: return record.worker != -1;
        case kResearchLab: return SoldierUpManager::instance()->researching() != -1;
        case kAltar: {
            bool anyUpgrading = false;
            HeroManager::instance()->firstUpgradingHero(anyUpgrading);
            return anyUpgrading;
        }
        // The armory ends up here: its action keeps running, but the state stays "stop".
        default: return false;
    }
}
