// What the player does to the village map by touch: selecting, collecting, dragging buildings,
// placing new buildings, wall pieces, ornaments and heroes for purchase, and previewing lands.
#include <map>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoundManager.h"
#include "game/data/StoreData.h"
#include "game/foundation/EditEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_random_move_unit.h"
#include "game/sim/cc_soldier.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScreenOpeners.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/village/hudCovers.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"

using cc_engine::cc_game;
using cc_engine::cc_point;
using cc_engine::cc_unit;

namespace {

// The kinds of object a selection reports.
enum ObjectKind : int32_t {
    kNoObject = 0,
    kBuildingObject = 1,
    kAnimalObject = 2,
    kGroundItemObject = 3,
    kTreasureObject = 4,
    kHeroObject = 5,
};
// A record's cell when its building has no place on the map.
constexpr uint32_t kNoCell = 0xFFFFFFFFu;
// The building id of a preview that is not bought yet.
constexpr int32_t kPreviewId = -1;
// Unit record types the edit flows tell apart.
constexpr int32_t kDefenceBuildingType = 1;
constexpr int32_t kWallType = 3;
// Building kinds the edit flows tell apart.
constexpr int32_t kWallKind = 8;
constexpr int32_t kSentryKind = 15;
constexpr int32_t kFirstOrnamentWithChoice = 100;
constexpr int32_t kLastOrnamentWithChoice = 101;
// The team of a hero offered for purchase, and where it stands while offered.
constexpr int32_t kOwnTeam = 2;
constexpr cc_point<int32_t> kHeroOfferPoint{200, 200};
// The record of a hero offered: quality 1, level 1, no elite, no yellow points.
constexpr int32_t kOfferedQuality = 1;
constexpr int32_t kOfferedLevel = 1;
// The effect of a building set down, and the direction that means none.
constexpr char kSetDownEffect[] = "eff/eff_baifang.ccbi";
constexpr int32_t kNoDirection = -1;

void post(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// The filter of a building's sounds: its record's id without the level digits.
std::string soundFilter(const cc_unit& unit) {
    return std::to_string(unit.info().id / 100);
}

bool isFreeCell(const cc_game& world, cc_point<int32_t> cell) {
    return cc_game::is_buildable_cell(cell) && world.unit_at_cell(cell) == nullptr;
}

// Whether the footprint of a unit record may stand with its origin at the cell.
bool isFootprintFree(const cc_game& world, int32_t info, cc_point<int32_t> cell) {
    const cc_engine::cc_unit_info* record = CombatUnitData::instance()->unit_info(info);
    return record &&
           world.is_area_free(cell, record->building_width, record->building_height, false, 0);
}

// Whether the point (GL coordinates) falls inside the bubble as it is drawn.
bool isOnBubble(CCNode* bubble, const CCPoint& location) {
    const CCSize& size = bubble->getContentSize();
    return CCRect(0, 0, size.width, size.height)
        .containsPoint(bubble->convertToNodeSpace(location));
}

// Of two shown bubbles (children of the map layer), whether the first is drawn over the second.
bool drawnOver(const CCNode* first, const CCNode* second) {
    if (first->getZOrder() != second->getZOrder()) return first->getZOrder() > second->getZOrder();
    return first->getOrderOfArrival() > second->getOrderOfArrival();
}

// The unit whose harvest or meat bubble is drawn under the point, the topmost where bubbles
// overlap; null when the point is on none. A bubble floats above its object, over whatever
// stands behind it, so that it is what the player taps.
cc_unit* unitUnderBubble(const GameView& view, const TipsManager& tips, const CCPoint& location) {
    const CCNode* top = nullptr;
    cc_unit* unit = nullptr;
    const auto look = [&](const std::map<int, TipsManager::Tip>& bubbles, bool animals) {
        for (const auto& [id, tip] : bubbles) {
            if (!tip.node->getParent() || !isOnBubble(tip.node, location)) continue;
            if (top && !drawnOver(tip.node, top)) continue;
            top = tip.node;
            unit = animals ? view.unitOfAnimal(id) : view.unitOfBuilding(id);
        }
    };
    look(tips.harvestBubbles(), false);
    look(tips.animalBubbles(), true);
    return unit;
}

// The boxes on the screen of the confirm and cancel buttons as they stand.
std::vector<CCRect> placementButtonBoxes(SceneView* scene) {
    std::vector<CCRect> boxes;
    for (CCNode* button : {static_cast<CCNode*>(scene->confirmButton()),
                           static_cast<CCNode*>(scene->cancelButton())})
        if (button) boxes.push_back(screenBoxOf(button));
    return boxes;
}

// The boxes on the screen of the pictures of the village's buildings but the preview.
std::vector<CCRect> otherBuildingBoxes(const GameView& view, const cc_unit& preview) {
    std::vector<CCRect> boxes;
    for (const auto& [buildingId, unitId] : view.buildingUnits().byObject()) {
        cc_unit* unit = view.unitOfBuilding(buildingId);
        if (!unit || unit == &preview) continue;
        const UnitView* shown = view.sceneView()->findUnitView(unit);
        CCNode* body = shown ? shown->body() : nullptr;
        if (body && body->isVisible()) boxes.push_back(screenBoxOf(body));
    }
    return boxes;
}

// Whether none of the boxes meets any of the others.
bool clearOf(const std::vector<CCRect>& boxes, const std::vector<CCRect>& others) {
    for (const CCRect& box : boxes)
        for (const CCRect& other : others)
            if (box.intersectsRect(other)) return false;
    return true;
}

// A new building's preview starts where its confirm and cancel buttons show clear of the HUD:
// when the HUD covers either, or either lies outside the window, the map brings the preview to
// the middle of the window, which the HUD leaves free. The spot stays the one found.
void bringClearOfHud(GameView& view, const cc_unit& preview) {
    SceneView* scene = view.sceneView();
    CCNode* hud = view.getChildByTag(static_cast<int>(hashName("ZeroLayer")));
    const CCDirector* director = CCDirector::sharedDirector();
    const CCPoint origin = director->getVisibleOrigin();
    const CCSize visible = director->getVisibleSize();
    const CCRect window(origin.x, origin.y, visible.width, visible.height);
    bool clear = true;
    for (CCNode* button : {static_cast<CCNode*>(scene->confirmButton()),
                           static_cast<CCNode*>(scene->cancelButton())}) {
        if (!button) continue;
        const CCRect box = screenBoxOf(button);
        const bool inside = window.containsPoint(CCPoint(box.getMinX(), box.getMinY())) &&
                            window.containsPoint(CCPoint(box.getMaxX(), box.getMaxY()));
        if (!inside || hudCovers(hud, box)) clear = false;
    }
    if (clear) return;
    const CCPoint at = scene->mapToWorld(preview.position());
    scene->scrollBy(origin.x + visible.width / 2 - at.x, origin.y + visible.height / 2 - at.y);
}

bool isWallCell(const cc_game& world, cc_point<int32_t> cell) {
    const cc_unit* unit = world.unit_at_cell(cell);
    return cc_game::is_buildable_cell(cell) && unit && unit->info().type == kWallType;
}

}  // namespace

// ---- Selecting -----------------------------------------------------------------------------

void GameView::selectUnit(cc_unit* unit) {
    deselect();
    if (!unit) return;
    unit->unblock_footprint();
    m_selected = unit;
    m_sceneView->selectUnit(unit);
    const int32_t unitId = unit->id();
    if (m_buildingUnits.hasUnit(unitId)) {
        const int32_t id = m_buildingUnits.objectOf(unitId);
        if (id != kPreviewId) {
            post(MapObjectSelectedEvent(id, 1, kBuildingObject));
            m_tipsManager->showInfoPanel(id, kBuildingObject);
        }
        const s_building_info* record =
            PlayerState::instance()->findBuilding(static_cast<uint32_t>(id));
        if (record && record->kind == kSentryKind) cheerSentryGuards(id);
        SoundManager::instance()->play("building_pickup", soundFilter(*unit));
    } else if (m_animalUnits.hasUnit(unitId)) {
        const int32_t id = m_animalUnits.objectOf(unitId);
        post(MapObjectSelectedEvent(id, 1, kAnimalObject));
        m_tipsManager->showInfoPanel(id, kAnimalObject);
    } else if (m_heroUnits.hasUnit(unitId)) {
        post(MapObjectSelectedEvent(m_heroUnits.objectOf(unitId), 1, kHeroObject));
    } else if (m_groundItemUnits.hasUnit(unitId)) {
        const int32_t id = m_groundItemUnits.objectOf(unitId);
        post(MapObjectSelectedEvent(id, 1, kGroundItemObject));
        m_tipsManager->showInfoPanel(id, kGroundItemObject);
    } else if (m_treasureUnits.hasUnit(unitId)) {
        post(MapObjectSelectedEvent(m_treasureUnits.objectOf(unitId), 1, kTreasureObject));
    }
    if (m_selected && !m_editing) showRangeOf(*m_selected);
}

void GameView::cheerSentryGuards(int32_t buildingId) {
    for (const auto& [type, hero] : HeroManager::instance()->heroes())
        if (hero.assignment == tagHero::kGuardingPost && hero.post == buildingId &&
            hero.skill != -1)
            cheerSoldiers(hero.skill);
}

void GameView::showRangeOf(const cc_unit& unit) {
    const cc_engine::cc_unit_info& info = unit.info();
    if (info.type != kDefenceBuildingType || info.attack_range <= 0) return;
    const int32_t half = info.size / 2;
    const float minRadius =
        info.attack_range_min > 0 ? static_cast<float>(info.attack_range_min + half) : 0.0f;
    m_sceneView->showShotRange(unit.position(), static_cast<float>(info.attack_range + half),
                               minRadius);
}

void GameView::deselect() {
    cc_unit* unit = m_selected;
    if (!unit) return;
    // A building still lifted goes down where it stands when allowed, else back where it came
    // from.
    if (m_world.moving_building() == unit) m_world.end_move_building(unit);
    const int32_t unitId = unit->id();
    MapObjectSelectedEvent event(-1, 0, kNoObject);
    if (m_buildingUnits.hasUnit(unitId)) {
        event = MapObjectSelectedEvent(m_buildingUnits.objectOf(unitId), 0, kBuildingObject);
        m_tipsManager->hideInfoPanel();
    } else if (m_animalUnits.hasUnit(unitId)) {
        event.objectKind = kAnimalObject;
        m_tipsManager->hideInfoPanel();
    } else if (m_groundItemUnits.hasUnit(unitId)) {
        event.objectKind = kGroundItemObject;
        m_tipsManager->hideInfoPanel();
    } else if (m_treasureUnits.hasUnit(unitId)) {
        event.objectKind = kTreasureObject;
    }
    unit->block_footprint();
    m_selected = nullptr;
    m_sceneView->selectUnit(nullptr);
    post(event);
    m_sceneView->hideShotRange();
}

// ---- Tapping -------------------------------------------------------------------------------

void GameView::onClick(CCTouch* touch) {
    if (m_editing || m_dragMode == 1) return;
    // A bubble is drawn over the buildings behind its own: a tap on it collects first.
    if (collectFromUnit(unitUnderBubble(*this, *m_tipsManager, touch->getLocation()))) return;
    const cc_point<int32_t> cell =
        cc_game::world_to_cell(m_sceneView->worldToMap(touch->getLocation()));
    if (!cc_game::is_buildable_cell(cell)) return;
    // Heroes that guard a post cannot be tapped; the moved building answers around its ring.
    cc_unit* tapped = m_world.find_hero_near_cell(cell);
    if (!tapped) tapped = m_world.pick_building_at_cell(cell);
    if (!tapped) tapped = m_world.find_animal_near_cell(cell);
    if (collectFromUnit(tapped)) return;
    selectUnit(tapped == m_selected ? nullptr : tapped);
}

bool GameView::collectFromUnit(cc_unit* unit) {
    if (!unit) return false;
    const int32_t unitId = unit->id();
    if (m_buildingUnits.hasUnit(unitId)) {
        const int32_t id = m_buildingUnits.objectOf(unitId);
        const s_building_info* record =
            PlayerState::instance()->findBuilding(static_cast<uint32_t>(id));
        if (!record ||
            (record->kind != PlayerState::kGoldMine && record->kind != PlayerState::kLoggingCamp) ||
            !m_tipsManager->isHarvestBubbleShown(id))
            return false;
        ResourceMgr::instance()->harvestBuilding(static_cast<uint32_t>(id));
        return true;
    }
    if (m_animalUnits.hasUnit(unitId)) {
        const int32_t id = m_animalUnits.objectOf(unitId);
        if (!PlayerState::instance()->findAnimal(id) || !m_tipsManager->isAnimalBubbleShown(id))
            return false;
        ResourceMgr::instance()->harvestMeat(id);
        return true;
    }
    return false;
}

// ---- Dragging ------------------------------------------------------------------------------

void GameView::dragSelected(CCTouch* touch) {
    if (!m_selected) CC_TRAP("a building was dragged with nothing selected");
    const cc_point<int32_t> touched =
        cc_game::world_to_cell(m_sceneView->worldToMap(touch->getLocation()));
    const cc_point<int32_t> origin = cc_game::unit_origin_cell(*m_selected);
    if (origin.x + m_dragOffset.x == touched.x && origin.y + m_dragOffset.y == touched.y) return;
    CCNode* panel = m_buildingMenu ? m_buildingMenu->buttonPanel() : nullptr;
    if (panel && panel->getParent()) panel->setVisible(false);
    const cc_point<int32_t> target{touched.x - m_dragOffset.x, touched.y - m_dragOffset.y};
    m_world.move_building_to(m_selected, origin, target);
    const bool allowed = m_world.can_place_moving(m_selected, target);
    m_sceneView->setLiftState(allowed ? 1 : 2);
    if (m_editing)
        m_sceneView->setConfirmEnabled(allowed);
    else
        showRangeOf(*m_selected);
    SoundManager::instance()->play("building_move", "");
}

void GameView::dropSelected() {
    m_dragMode = 0;
    m_sceneView->setScrollEnabled(true);
    // A preview stays where it was dragged until it is confirmed; a building that was only
    // touched was never lifted.
    if (m_editing || !m_selected || m_world.moving_building() != m_selected) return;
    if (!m_world.can_place_moving(m_selected, cc_game::unit_origin_cell(*m_selected))) return;
    m_world.end_move_building(m_selected);
    m_sceneView->setLiftState(0);
    m_sceneView->clearGroup();
    if (m_buildingMenu) m_buildingMenu->showFor(m_buildingMenu->currentBuilding());
}

void GameView::onBuildingSetDown(cc_unit* unit) {
    const int32_t unitId = unit->id();
    if (m_buildingUnits.hasUnit(unitId)) {
        postBuildingMove(unit);
        const int32_t id = m_buildingUnits.objectOf(unitId);
        for (const auto& [type, hero] : HeroManager::instance()->heroes()) {
            const int32_t postId = hero.assignment == 0   ? altarId()
                                   : hero.assignment == 2 ? heroCampId()
                                   : hero.assignment == 1 ? hero.post
                                                          : -1;
            if (postId == id) postHero(type, hero.assignment, hero.post, false);
        }
        for (const CampSoldiers& camp : m_campSoldiers)
            if (camp.campId == id)
                for (cc_engine::cc_soldier* figure : camp.figures)
                    m_world.send_soldier(figure, unitId, true, true, true);
    }
    EffectManager::addEffect(EffectManager::forNode(this), kSetDownEffect, CCPoint(0, 0),
                             kNoDirection, 0, unitId, nullptr);
    SoundManager::instance()->play("building_set_down", soundFilter(*unit));
}

void GameView::postBuildingMove(cc_unit* unit) {
    const int32_t id = m_buildingUnits.objectOf(unit->id());
    if (!m_world.has_selected_wall_run()) {
        post(BuildingMovedEvent(id, cellIndex(cc_game::unit_origin_cell(*unit))));
        return;
    }
    std::vector<cc_unit*> run;
    m_world.wall_run_units(run);
    std::vector<PlayerState::CellPair> pairs;
    for (cc_unit* wall : run)
        pairs.push_back(
            {m_buildingUnits.objectOf(wall->id()), cellIndex(cc_game::unit_origin_cell(*wall))});
    pairs.push_back({id, cellIndex(cc_game::unit_origin_cell(*unit))});
    PlayerState::instance()->moveBuildings(pairs);
}

void GameView::selectWallRun(cc_unit* wall) {
    if (!wall || m_world.has_selected_wall_run() || !m_world.has_wall_run(wall)) return;
    m_world.start_move_wall_run(wall);
    std::vector<cc_unit*> run;
    m_world.wall_run_units(run);
    m_sceneView->selectGroup(run);
}

void GameView::rotateWallRun(cc_unit* wall) {
    if (!wall || !m_world.has_selected_wall_run()) return;
    m_world.turn_wall_run();
    m_sceneView->clearGroup();
    std::vector<cc_unit*> run;
    m_world.wall_run_units(run);
    m_sceneView->selectGroup(run);
}

// ---- Buildings without a place -------------------------------------------------------------

void GameView::placeUnplacedBuildings() {
    if (m_unplacedBuildings.empty()) return;
    const cc_point<int32_t> centre = cc_game::world_to_cell(screenCentreMapPoint());
    std::vector<PlayerState::CellPair> pairs;
    std::vector<int32_t> left;
    for (int32_t id : m_unplacedBuildings) {
        s_building_info* record = PlayerState::instance()->findBuilding(static_cast<uint32_t>(id));
        if (!record) CC_TRAP("an unplaced building has no record");
        const int32_t info = CombatUnitData::instance()->buildingUnitId(record->kind, record->level,
                                                                        record->variant);
        cc_point<int32_t> spot;
        // A full map keeps the building without a place: the next start tries again.
        if (!m_world.find_spot_for(info, centre, spot) ||
            !createBuildingUnit(id, record->kind, record->level, spot, record->variant)) {
            CCLog("GameView: building %d finds no place on the map; it stays unplaced", id);
            left.push_back(id);
            continue;
        }
        record->cell = static_cast<uint32_t>(cellIndex(spot));
        pairs.push_back({id, cellIndex(spot)});
    }
    m_unplacedBuildings = left;
    PlayerState::instance()->sendBuildingPositions(pairs);
}

// ---- New buildings -------------------------------------------------------------------------

void GameView::leaveEditForNewOffer() {
    PlayerState* state = PlayerState::instance();
    if (state->landPreview) {
        m_editing = 0;
        post(PickBuildingModeEndEvent());
    }
    // A land preview selects nothing: there is nothing to cancel but the flag.
    if (m_editing) {
        if (m_selected)
            onCancel();
        else
            m_editing = 0;
    }
    deselect();
    if (m_dragMode == 1) {
        m_dragMode = 0;
        m_sceneView->setScrollEnabled(true);
    }
}

void GameView::showPlacementButtons() {
    m_sceneView->showConfirmButtons(true);
    m_sceneView->setConfirmEnabled(true);
}

void GameView::onPlaceNewBuilding(const GameEvent& event) {
    const auto& placement = static_cast<const PlaceNewBuildingEvent&>(event);
    leaveEditForNewOffer();
    const int32_t info =
        CombatUnitData::instance()->buildingUnitId(placement.kind, 0, placement.variant);
    const cc_point<int32_t> start = cc_game::world_to_cell(screenCentreMapPoint());
    cc_point<int32_t> spot;
    if (!m_world.find_spot_for(info, start, spot)) return;
    cc_unit* preview = createBuildingUnit(kPreviewId, placement.kind, 0, spot, placement.variant);
    if (!preview) return;
    m_editing = 1;
    selectUnit(preview);
    m_pendingPlacement = placement;
    showPlacementButtons();
    preview = placeButtonsClearOfBuildings(preview, start);
    if (preview) bringClearOfHud(*this, *preview);
}

cc_unit* GameView::placeButtonsClearOfBuildings(cc_unit* preview, cc_point<int32_t> start) {
    const std::vector<CCRect> buttons = placementButtonBoxes(m_sceneView);
    const std::vector<CCRect> buildings = otherBuildingBoxes(*this, *preview);
    if (clearOf(buttons, buildings)) return preview;
    // The buttons follow the preview: at another origin they move as that origin's corner
    // moves on the screen.
    const cc_point<int32_t> origin = cc_game::unit_origin_cell(*preview);
    const CCPoint from = m_sceneView->mapToWorld(cc_game::cell_to_world(origin));
    const auto clearAt = [&](cc_point<int32_t> cell) {
        const CCPoint shift = m_sceneView->mapToWorld(cc_game::cell_to_world(cell)) - from;
        std::vector<CCRect> moved = buttons;
        for (CCRect& box : moved) box.origin = box.origin + shift;
        return clearOf(moved, buildings);
    };
    const int32_t info = preview->info().id;
    const int32_t kind = m_pendingPlacement.kind;
    const int32_t variant = m_pendingPlacement.variant;
    deselect();
    removeBuildingUnit(preview);
    cc_point<int32_t> spot = origin;
    m_world.find_spot_for(info, start, clearAt, spot);
    preview = createBuildingUnit(kPreviewId, kind, 0, spot, variant);
    if (!preview) {
        m_editing = 0;
        return nullptr;
    }
    selectUnit(preview);
    showPlacementButtons();
    return preview;
}

void GameView::onConfirm() {
    if (!m_selected || !m_editing) CC_TRAP("confirm without an edit waiting");
    if (m_heroPreview) {
        cc_unit* figure = m_selected;
        deselect();
        m_world.remove_soldier(static_cast<cc_engine::cc_soldier*>(figure));
        m_editing = 0;
        m_heroPreview = 0;
        HeroManager::instance()->buyHero(m_pendingHeroPurchase.goodsId,
                                         m_pendingHeroPurchase.heroType, 0);
        return;
    }
    const int32_t kind = m_pendingPlacement.kind;
    if (kind >= kFirstOrnamentWithChoice && kind <= kLastOrnamentWithChoice) {
        // Not a change: the chosen cell places the new ornament of the goods.
        openScreen(screenOpeners().openOrnamentChoice, "ornament choice", this,
                   m_pendingPlacement.goodsId, kind, false);
        return;
    }
    createFromPreview(m_pendingPlacement.variant);
}

void GameView::onOrnamentChanged(const GameEvent& event) {
    if (!m_selected) CC_TRAP("an ornament was chosen without its preview");
    createFromPreview(static_cast<const OrnamentChangedEvent&>(event).value);
}

void GameView::createFromPreview(int32_t appearance) {
    cc_unit* preview = m_selected;
    deselect();
    const int32_t cell = cellIndex(cc_game::unit_origin_cell(*preview));
    m_editing = 0;
    removeBuildingUnit(preview);
    PlayerState::instance()->createBuilding(m_pendingPlacement.goodsId, m_pendingPlacement.kind,
                                            cell, appearance);
}

void GameView::onCancel() {
    if (!m_selected || !m_editing) CC_TRAP("cancel without an edit waiting");
    cc_unit* unit = m_selected;
    deselect();
    removeOffered(unit);
}

void GameView::removeOffered(cc_unit* unit) {
    if (m_heroPreview) {
        m_world.remove_soldier(static_cast<cc_engine::cc_soldier*>(unit));
        m_heroPreview = 0;
    } else {
        removeBuildingUnit(unit);
    }
    m_editing = 0;
}

void GameView::onBuildingCreated(const GameEvent& event) {
    const auto& created = static_cast<const BuildingCreatedEvent&>(event);
    cc_unit* unit = createdBuildingUnit(created.buildingId, created.kind, created.level,
                                        created.cell, created.variant);
    if (!unit) return;
    // An edit or a drag keeps its own selection and buttons: the new building only stands.
    if (m_editing || m_dragMode == 1) return;
    selectUnit(unit);
    if (created.kind == kWallKind && m_pendingPlacement.kind == kWallKind) offerNextWall(unit);
}

cc_unit* GameView::createdBuildingUnit(int32_t buildingId, int32_t kind, int32_t level,
                                       int32_t index, int32_t appearance) {
    const int32_t info = CombatUnitData::instance()->buildingUnitId(kind, level, appearance);
    cc_point<int32_t> cell = cc_game::world_to_cell(screenCentreMapPoint());
    // Without a unit record there is nothing to place, and the record keeps its cell.
    if (!CombatUnitData::instance()->unit_info(info) ||
        (cellOfIndex(index, cell) && isFootprintFree(m_world, info, cell)))
        return createBuildingUnit(buildingId, kind, level, cell, appearance);
    // The cell was taken while the creation waited for a worker: the nearest free spot, told
    // to the server as a placement.
    s_building_info* record =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(buildingId));
    cc_point<int32_t> spot;
    cc_unit* unit = nullptr;
    if (record && m_world.find_spot_for(info, cell, spot))
        unit = createBuildingUnit(buildingId, kind, level, spot, appearance);
    if (!unit) {
        CCLog("GameView: new building %d finds no place on the map; it stays unplaced", buildingId);
        if (record) record->cell = kNoCell;
        return nullptr;
    }
    record->cell = static_cast<uint32_t>(cellIndex(spot));
    PlayerState::instance()->sendBuildingPositions({{buildingId, cellIndex(spot)}});
    return unit;
}

void GameView::offerNextWall(cc_unit* wall) {
    const cc_point<int32_t> at = cc_game::unit_origin_cell(*wall);
    const cc_point<int32_t> left{at.x - 1, at.y}, right{at.x + 1, at.y};
    const cc_point<int32_t> up{at.x, at.y - 1}, down{at.x, at.y + 1};
    // A run goes on away from its wall; a lone wall starts one to the right, left, down or up.
    const std::pair<cc_point<int32_t>, cc_point<int32_t>> onwards[] = {
        {left, right}, {right, left}, {up, down}, {down, up}};
    for (const auto& [behind, ahead] : onwards)
        if (isWallCell(m_world, behind) && isFreeCell(m_world, ahead))
            return offerWallAt(kWallKind, ahead);
    for (const cc_point<int32_t>& next : {right, left, down, up})
        if (isFreeCell(m_world, next)) return offerWallAt(kWallKind, next);
}

void GameView::offerWallAt(int32_t kind, cc_point<int32_t> cell) {
    if (m_editing) CC_TRAP("a wall piece was offered during an edit");
    deselect();
    cc_unit* preview = createBuildingUnit(kPreviewId, kind, 0, cell, 0);
    if (!preview) CC_TRAP("a wall piece was offered where it cannot stand");
    selectUnit(preview);
    m_editing = 1;
    showPlacementButtons();
}

// ---- Heroes for purchase -------------------------------------------------------------------

void GameView::onBuyHeroRequest(const GameEvent& event) {
    const auto& request = static_cast<const BuyHeroRequestEvent&>(event);
    leaveEditForNewOffer();
    const int32_t info = CombatUnitData::instance()->heroUnitId(request.heroType, kOfferedQuality,
                                                                kOfferedLevel, false, 0, 0);
    cc_engine::cc_soldier* figure = m_world.create_soldier(kOwnTeam, info);
    if (!figure) CC_TRAP("a hero offered for purchase has no unit record");
    if (m_heroPreview) CC_TRAP("a hero was offered while another one is");
    figure->set_position(kHeroOfferPoint);
    m_editing = 1;
    m_heroPreview = 1;
    selectUnit(figure);
    m_pendingHeroPurchase = request;
    showPlacementButtons();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint origin = m_sceneView->mapToWorld({0, 0});
    m_sceneView->scrollBy(window.width / 2 - origin.x, window.height / 2 - origin.y);
}

// ---- Land previews -------------------------------------------------------------------------

void GameView::onPickBuildingMode(const GameEvent& event) {
    const auto& pick = static_cast<const PickBuildingModeEvent&>(event);
    m_sceneView->loadMap(StoreData::instance()->skinName(pick.goodsId));
    if (m_editing && m_selected) {
        cc_unit* unit = m_selected;
        deselect();
        removeOffered(unit);
    }
    deselect();
    if (m_dragMode == 1) {
        m_dragMode = 0;
        m_sceneView->setScrollEnabled(true);
    }
    m_editing = 1;
}

void GameView::onLandPreviewCancel(const GameEvent& event) {
    const int32_t goods = static_cast<const LandPreviewCancelEvent&>(event).goodsId;
    m_sceneView->loadMap(StoreData::instance()->skinName(goods));
    m_editing = 0;
    m_heroPreview = 0;
}

void GameView::onLandBought(const GameEvent&) {
    m_editing = 0;
    m_heroPreview = 0;
}
