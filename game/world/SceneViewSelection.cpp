// The scene view's selection and placement aids: the selected unit's highlight and arrows, the
// group of a wall run, the lift states of a building being moved and the placement buttons.

#include <algorithm>
#include <cstdint>

#include "engine/CCActionInterval.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCSprite.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/ui/addChildAligned.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "game/world/VillageLayer.h"

using cc_engine::cc_point;

namespace {

constexpr int kSceneViewSelectionHeroType = 5;
// Simulation units along one side of a building cell.
constexpr int32_t kSceneViewSelectionCellUnits = 50;
// Tags of the selection's pulse and hop on a body; clear of the unit sprite's and the unit
// view's own action tags.
constexpr int kPulseActionTag = 1500;
constexpr int kHopActionTag = 1501;
constexpr float kPulseStep = 0.1f;
// A lifted body draws over every unit; flat units lie at the ground's z-order.
constexpr int kLiftedZ = 100001;
constexpr int kFlatZ = 10;
// Where the placement buttons stand from the selected unit's point, in points.
const CCPoint kConfirmOffset(100, 200);
const CCPoint kCancelOffset(-100, 200);

void highlight(UnitView* view, bool on) {
    if (UnitSprite* body = view->body()) UnitSprite::setHighlight(on, body);
}

}  // namespace

void SceneView::selectUnit(cc_engine::cc_unit* unit) {
    UnitView* view = nullptr;
    if (unit) {
        view = findUnitView(unit);
        if (!view) CC_TRAP("SceneView: selecting a unit without view");
        markViewSelected(view, true);
    }
    if (UnitView* previous = m_selectedView) {
        applyLiftState(previous, 0);
        // Selected again, the unit keeps the highlight it has just been given.
        if (previous != view) highlight(previous, false);
    }
    m_selectedView = view;
    // The arrows invite a drag: in the village only what the village lets the player move.
    const bool arrows = view && unit->info().type != kSceneViewSelectionHeroType &&
                        (!m_villageLayer || m_villageLayer->isMovableUnit(unit));
    for (CCSprite* arrow : m_arrows)
        if (arrow) arrow->setVisible(arrows);
    if (unit) layoutPlacementAids(unit, false);
    showConfirmButtons(false);
    setConfirmEnabled(true);
    clearGroup();
}

void SceneView::selectGroup(const std::vector<cc_engine::cc_unit*>& units) {
    if (!m_selectedView) CC_TRAP("SceneView: a group without a selected unit");
    if (!m_group.empty()) CC_TRAP("SceneView: a second group");
    for (cc_engine::cc_unit* unit : units) {
        UnitView* view = findUnitView(unit);
        if (!view) CC_TRAP("SceneView: grouping a unit without view");
        markViewSelected(view, true);
        m_group.push_back(view);
    }
    layoutPlacementAids(m_selectedView->unit(), false);
}

void SceneView::clearGroup() {
    for (UnitView* view : m_group) {
        applyLiftState(view, 0);
        highlight(view, false);
    }
    m_group.clear();
    if (m_selectedView) layoutPlacementAids(m_selectedView->unit(), false);
}

void SceneView::setLiftState(int state) {
    if (state < 0 || state > 2) return;
    if (m_selectedView) applyLiftState(m_selectedView, state);
    for (UnitView* view : m_group) applyLiftState(view, state);
}

void SceneView::applyLiftState(UnitView* view, int state) {
    // The view's root is the body's node on the map, so its z-order orders the body.
    if (CCNode* root = view->root())
        setZOrderSafe(root, state != 0         ? kLiftedZ
                            : view->isGround() ? kFlatZ
                                               : depthAt(view->unit()->position()));
    if (UnitSprite* base = view->base()) base->setVisible(state == 0);
    if (UnitSprite* red = view->redMarker()) red->setVisible(state == 2);
    if (UnitSprite* green = view->greenMarker()) green->setVisible(state == 1);
}

void SceneView::markViewSelected(UnitView* view, bool on) {
    highlight(view, on);
    if (!on) return;
    view->onPositionChanged();
    UnitSprite* body = view->body();
    if (!body) return;
    body->stopActionByTag(kPulseActionTag);
    CCAction* pulse = CCSequence::createWithTwoActions(CCScaleTo::create(kPulseStep, 1.1f),
                                                       CCScaleTo::create(kPulseStep, 1.0f));
    pulse->setTag(kPulseActionTag);
    body->runAction(pulse);
    if (view->unit()->info().move_speed > 0) return;
    // A building hops.
    body->stopActionByTag(kHopActionTag);
    CCAction* hop = CCSequence::createWithTwoActions(CCMoveBy::create(kPulseStep, CCPoint(0, 10)),
                                                     CCMoveBy::create(kPulseStep, CCPoint(0, -10)));
    hop->setTag(kHopActionTag);
    body->runAction(hop);
}

void SceneView::layoutPlacementAids(cc_engine::cc_unit* unit, bool onTop) {
    // Half the footprint's width in cells; `size` is the unit's extent, not its footprint.
    const int32_t half = unit->info().building_width * kSceneViewSelectionCellUnits / 2;
    const cc_point<int32_t> at = unit->position();
    int32_t minX = at.x, maxX = at.x, minY = at.y, maxY = at.y;
    int64_t sumX = at.x, sumY = at.y;
    for (UnitView* view : m_group) {
        const cc_point<int32_t> p = view->unit()->position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        sumX += p.x;
        sumY += p.y;
    }
    const auto count = static_cast<int64_t>(m_group.size() + 1);
    const auto meanX = static_cast<int32_t>(sumX / count);
    const auto meanY = static_cast<int32_t>(sumY / count);
    const cc_point<int> points[4] = {
        {minX - half, meanY}, {maxX + half, meanY}, {meanX, maxY + half}, {meanX, minY - half}};
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        CCSprite* arrow = m_arrows[i];
        if (!arrow) continue;
        arrow->setPosition(mapToLayer(points[i]));
        setZOrderSafe(arrow, onTop ? static_cast<int>(m_groundHeight) : depthAt(points[i]));
    }
    const CCPoint place = mapToLayer(at);
    if (m_confirmButton) m_confirmButton->setPosition(place + kConfirmOffset);
    if (m_cancelButton) m_cancelButton->setPosition(place + kCancelOffset);
}

void SceneView::showConfirmButtons(bool show) {
    const bool visible = show && m_selectedView;
    for (CCControlButton* button : {m_confirmButton, m_cancelButton})
        if (button) button->setVisible(visible);
}

void SceneView::setConfirmEnabled(bool enabled) {
    if (m_selectedView && m_confirmButton) m_confirmButton->setEnabled(enabled);
}
