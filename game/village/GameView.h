#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/trackable.hpp>

#include "engine/CCLayer.h"
#include "engine/extension/CCBAnimationManager.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/VillageEvents.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_point.h"
#include "game/village/UnitRegistry.h"
#include "game/world/FarmerWorkPosDelegate.h"
#include "game/world/RegionCell.h"
#include "game/world/VillageLayer.h"

class BuildingMenuLayer;
class CCTouch;
class MapTouchLogicImpl;
class SceneView;
class TipsManager;
struct s_building_info;
struct tagHero;
namespace cc_engine {
class cc_soldier;
class cc_unit;
}  // namespace cc_engine

// The village world layer: the UI root of the village. It runs the village's own simulation
// world in fixed 30 ms ticks, draws it through its scene view, ties every simulation unit to
// the building, animal, hero, ground item or treasure it shows, owns the map touch machine,
// parents the HUD and every village popup, and answers the farmers' work places.
//
// Ownership: the scene view, the touch machine and the world are the view's own; the children
// (HUD, building menu, popups) belong to the node tree; the camp soldiers are units of the world.
// Main thread only.
class GameView : public CCLayer,
                 public boost::signals2::trackable,
                 public FarmerWorkPosDelegate,
                 public CCBAnimationManagerDelegate,
                 public VillageLayer {
public:
    // Soldier figures standing at one soldier camp; the figures are units of the world.
    struct CampSoldiers {
        int32_t campId = -1;
        std::vector<cc_engine::cc_soldier*> figures;
    };

    // ---- Scene and world layer: construction, start-up, frame step, entry, exit, touches.

    // A new autoreleased view, or null when its init fails.
    static GameView* create();
    GameView();
    ~GameView() override;
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override {}
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void completedAnimationSequenceNamed(const char* name) override;

    // The index of a buildable cell: x + y times the grid size.
    int32_t cellIndex(cc_engine::cc_point<int32_t> cell) const;
    // The cell of an index; false for an index off the buildable area.
    bool cellOfIndex(int64_t index, cc_engine::cc_point<int32_t>& cell) const;
    void onMoveEnded();
    void onMoveEndedRefreshSelection();
    GameView* villageView() override { return this; }
    const s_building_info* buildingRecordOfUnit(int32_t unitId) const override;
    // A building unit the player may move: its record missing, or its kind and level movable.
    bool isMovableUnit(cc_engine::cc_unit* unit) const override;

    SceneView* sceneView() const { return m_sceneView; }
    cc_engine::cc_game& world() { return m_world; }
    double elapsed() const { return m_elapsed; }
    cc_engine::cc_unit* selected() const { return m_selected; }
    bool touchDispatchPending() const { return m_touchDispatchPending; }
    const std::vector<RegionCell>& noDeployCells() const { return m_noDeployCells; }
    TipsManager* tipsManager() const { return m_tipsManager.get(); }
    MapTouchLogicImpl* touchLogic() const { return m_touchLogic; }
    BuildingMenuLayer* buildingMenu() const { return m_buildingMenu; }

    // ---- Registry: the units of the player's objects, both ways.

    // The object id of a registered unit; -1 (logged) for a unit the registry lacks.
    int32_t buildingIdOfUnit(cc_engine::cc_unit* unit) const;
    int32_t animalIdOfUnit(cc_engine::cc_unit* unit) const;
    int32_t heroIdOfUnit(cc_engine::cc_unit* unit) const;
    int32_t groundItemIdOfUnit(cc_engine::cc_unit* unit) const;
    int32_t treasureIdOfUnit(cc_engine::cc_unit* unit) const;
    // The unit of an object; null when it has none.
    cc_engine::cc_unit* unitOfBuilding(int32_t buildingId) const;
    cc_engine::cc_unit* unitOfAnimal(int32_t animalId) const;
    cc_engine::cc_unit* unitOfHero(int32_t heroId) const;
    cc_engine::cc_unit* unitOfGroundItem(int32_t itemId) const;
    cc_engine::cc_unit* unitOfTreasure(int32_t treasureId) const;

    // A building's unit at an origin cell; null (logged) when it cannot stand there.
    cc_engine::cc_unit* createBuildingUnit(int32_t buildingId, int32_t kind, int32_t level,
                                           cc_engine::cc_point<int32_t> cell, int32_t appearance);
    cc_engine::cc_unit* createBuildingUnitAt(int32_t buildingId, int32_t kind, int32_t level,
                                             int64_t cellIndex, int32_t appearance);
    void removeBuildingUnit(cc_engine::cc_unit* unit);
    cc_engine::cc_unit* rebuildBuildingUnit(cc_engine::cc_unit* unit, int32_t kind, int32_t level,
                                            int32_t appearance);
    // 1 when the animal is dealt with (a unit made, or no room for it now), else 0.
    int createAnimalUnit(int32_t animalId, bool mayWait);
    int randomAnimalCell(int32_t animalKind, int32_t& cellIndex);
    void placeStartAnimals();
    void placePendingAnimals();
    void postHero(int32_t heroId, int32_t defenceSlot, int32_t postBuildingId, bool moveFirst);
    // The first altar (kind 16), else the lobby; -1 without either.
    int32_t altarId() const;
    // The first hero camp (kind 14), else the lobby; -1 without either.
    int32_t heroCampId() const;
    void placeStartGroundItems();
    void placeNewGroundItems();
    int32_t randomGroundItemCell(int32_t itemKind);
    void placeWaitingTreasure();
    void refreshCampSoldiers();
    void removeCampSoldiers(int32_t campId);
    void populateWorld();
    void createFarmers();

    const UnitRegistry& buildingUnits() const { return m_buildingUnits; }
    const UnitRegistry& animalUnits() const { return m_animalUnits; }
    const UnitRegistry& heroUnits() const { return m_heroUnits; }
    const UnitRegistry& groundItemUnits() const { return m_groundItemUnits; }
    const UnitRegistry& treasureUnits() const { return m_treasureUnits; }
    const std::vector<CampSoldiers>& campSoldiers() const { return m_campSoldiers; }
    const std::vector<int32_t>& pendingAnimals() const { return m_pendingAnimals; }
    int animalsPlaced() const { return m_animalsPlaced; }
    const std::vector<int32_t>& unplacedBuildings() const { return m_unplacedBuildings; }

    // ---- Farmers and animations: work places, cheering, scrolling to objects.

    bool randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) override;
    void plantPositions(WorkPositions& list, int32_t plantType) override;
    void treasurePositions(WorkPositions& list) override;
    void animalPositions(WorkPositions& list) override;
    // The lobby's origin point; (0, 0), logged, without a lobby or its unit.
    cc_engine::cc_point<int32_t> lobbyPosition() const;
    void cheerSoldiers(int32_t buffId);
    cc_engine::cc_point<int32_t> screenCentreMapPoint();
    // Kind 1 building, 2 animal, 3 ground item, 4 treasure.
    void scrollToObject(int kind, int32_t objectId, float duration);
    void scrollToUnit(cc_engine::cc_unit* unit, float duration);

    // ---- Placement, moving and selection (the edit flows).

    // Selects a unit (deselecting first) and reports it; null only deselects.
    void selectUnit(cc_engine::cc_unit* unit);
    // Puts a lifted building down (or back), reports the deselection and hides the range.
    void deselect();
    // A tap on the map: collects a ready harvest, else selects what lies there (or deselects).
    void onClick(CCTouch* touch);
    // Collects a harvest whose bubble shows over the unit; whether it did.
    bool collectFromUnit(cc_engine::cc_unit* unit);
    // The confirm and cancel buttons of a preview.
    void onConfirm();
    void onCancel();
    // A moved building was set down on an allowed spot: reported, its heroes and soldiers follow.
    void onBuildingSetDown(cc_engine::cc_unit* unit);
    // Reports a dropped building, or its wall run, to the player state.
    void postBuildingMove(cc_engine::cc_unit* unit);
    // The drag step of a building under the finger, and its drop.
    void dragSelected(CCTouch* touch);
    void dropSelected();
    // Places the buildings that have no cell near the screen's centre, once at start-up; one
    // the full map has no room for stays without a cell.
    void placeUnplacedBuildings();
    // The building menu's wall buttons: selects the run through the selected wall (when none is
    // selected and the wall starts one), or turns the selected run, and shows its walls selected.
    void selectWallRun(cc_engine::cc_unit* wall);
    void rotateWallRun(cc_engine::cc_unit* wall);
    // Offers a further wall piece at a cell for confirmation.
    void offerWallAt(int32_t kind, cc_engine::cc_point<int32_t> cell);

private:
    // The range display of a defence building; the sentry's guards cheering; leaving a pick
    // mode or an edit for a new offer; the placement buttons; creating the building a preview
    // stands for; removing an offered unit; the unit of a building just created (at the nearest
    // free spot when its cell was taken meanwhile); the next wall piece after a new wall.
    void showRangeOf(const cc_engine::cc_unit& unit);
    void cheerSentryGuards(int32_t buildingId);
    void leaveEditForNewOffer();
    void showPlacementButtons();
    void createFromPreview(int32_t appearance);
    void removeOffered(cc_engine::cc_unit* unit);
    cc_engine::cc_unit* createdBuildingUnit(int32_t buildingId, int32_t kind, int32_t level,
                                            int32_t cellIndex, int32_t appearance);
    void offerNextWall(cc_engine::cc_unit* wall);

public:
    // ---- Purchases and combat test.

    // The tutorial's fight in the village: units of a record sent against it, in battle mode.
    void startCombatTest(int32_t infoId, int32_t count, cc_engine::cc_point<int32_t> point);
    void endCombatTest();
    // Takes an animal's unit off the map (deselecting it first), with the info panel.
    void removeAnimalUnit(int32_t animalId);
    // The cell index of the free place nearest an animal for its caught body; false when the
    // animal has no unit or there is no room.
    bool animalBodyCell(int32_t animalId, int32_t& index);

    // ---- Overlays: marks over buildings and the storages' fill.

    // Once a frame: the state marks and timer tips follow the buildings' state.
    void refreshBuildingMarks();
    // The fill of a producer's or storage's stock over its capacity; 0 without a record, at
    // level 0 or for a capacity of 0.
    float storageFillRatio(int32_t buildingId) const;
    // The part of a hunted animal's meat taken; 0 without a record or meat capacity.
    float animalMeatRatio(int32_t animalId) const;

    // ---- Event reactions (the 31 game events the view listens to).

    void onPlaceNewBuilding(const GameEvent& event);
    // When the preview's confirm or cancel button lies over the picture of another building, the
    // preview moves to the free spot nearest the start cell where neither does (or stays where it
    // is when there is none). The preview as it stands then; null when it could not stand again.
    cc_engine::cc_unit* placeButtonsClearOfBuildings(cc_engine::cc_unit* preview,
                                                     cc_engine::cc_point<int32_t> start);
    void onBuildingCreated(const GameEvent& event);
    void onBuildingUpgradeTimerAdded(const GameEvent& event);
    void onBuildingUpgraded(const GameEvent& event);
    void onBuildingUpgradeTimerRemoved(const GameEvent& event);
    void onHarvestState(const GameEvent& event);
    void onWorkerReleased(const GameEvent& event);
    void onBuildingBusy(const GameEvent& event);
    void onMsgboxExResult(const GameEvent& event);
    void onHeroDefenceSlotChanged(const GameEvent& event);
    void onBuyHeroRequest(const GameEvent& event);
    void onHeroAdded(const GameEvent& event);
    void onNoticeText(const GameEvent& event);
    void onBuildingUpgradeStarted(const GameEvent& event);
    void onHeroStarUp(const GameEvent& event);
    void onGroundItemRemoved(const GameEvent& event);
    void onGroundItemBusy(const GameEvent& event);
    void onFloatingNumber(const GameEvent& event);
    void onTreasureOpened(const GameEvent& event);
    void onHeroQualityUp(const GameEvent& event);
    void onOpenStore(const GameEvent& event);
    void onHeroEliteUp(const GameEvent& event);
    void onDataError(const GameEvent& event);
    void onAchievementPopup(const GameEvent& event);
    void onOrnamentChanged(const GameEvent& event);
    void onOrnamentFlagChanged(const GameEvent& event);
    void onOrnamentSold(const GameEvent& event);
    void onPickBuildingMode(const GameEvent& event);
    void onLandPreviewCancel(const GameEvent& event);
    void onLandBought(const GameEvent& event);
    void onSoldiersChanged(const GameEvent& event);
    // A hunt starting (busy 1: the animal's body stays, a worker goes to it) or ending.
    void setObjectBusy(int32_t animalId, int32_t busy);
    // A harvest's resource flying from the view of a building (key its id) or an animal (key
    // its id + ResourceMgr::kAnimalKeyBase), at most `particles` at a time; false, playing
    // nothing, when the village shows no view of it. The resource manager plays its harvests
    // through it while the view is entered.
    bool playFlyingEffect(const char* effect, int particles, int32_t key);
    // Schedules a notice: its text, its delay in seconds, its button text and its key. The
    // application installs it; it drops notices that would fire in the quiet hours.
    using NoticeScheduler = void (*)(const char* body, float seconds, const char* action,
                                     const char* key);
    static void setNoticeScheduler(NoticeScheduler scheduler);
    // The notice text of a finished upgrade: a text of one "%s" (the name) then one "%d" (the
    // level) filled into out; false, out untouched, for any other text.
    static bool fillUpgradeFinishedText(const std::string& text, const std::string& name,
                                        int32_t level, std::string& out);

private:
    // The notice of a long upgrade of a built building, when it is due.
    void scheduleUpgradeNotice(const s_building_info& record);
    // Replaces a building's unit, the selection following it.
    void rebuildKeepingSelection(cc_engine::cc_unit* unit, int32_t kind, int32_t level,
                                 int32_t appearance);
    // Takes a floating number off the map once it has faded.
    void removeFloatingNumber(CCNode* label);
    // The opened box of a known treasure row (else the closed one) where the box stands, the
    // row's reward flying out a moment later, and its amount floating up.
    void playTreasureOpening(int32_t treasureId, int32_t boxStyle, int32_t rowId,
                             const CCNode& box);
    // A hero's unit at a point, mapped and posted; null (logged) without its unit record.
    cc_engine::cc_unit* createHeroUnit(const tagHero& hero, cc_engine::cc_point<int32_t> point);

public:
    // ---- Popups, hints and notices.

    // Once a frame: while the game connection is down, the connection-lost notice (a
    // CommonMsgboxEx with the idle notice's tag) with the tutorial reset, once per view; never
    // after the idle notice.
    void checkConnection();
    // A resynchronisation the client state asked for runs at the village's next safe point.
    void checkResync();
    bool lostConnectionShown() const { return m_lostConnectionShown != 0; }
    // Leaves the game for its first scene: the tutorial switched off and emptied, "Logout"
    // saved, the game connection closed and made ready for a new one, then the scene switch the
    // application installed (logged without one).
    static void logout();
    using SceneSwitch = void (*)();
    static void setLogoutSwitch(SceneSwitch sceneSwitch);
    // The overlays of the HUD, made once by init: the building menu (kept as buildingMenu),
    // the centre notice, the marquee and the social cue (each tagged by its class name).
    void openBuildingMenu();
    void addCenterNotice();
    void addMarquee();
    void addSocialCue();
    // The step after entering: the tutorial's main script, and once every script is done the
    // give-out data request with the achievement reward popup; when no popup is open, the
    // backfill guide or else, once per installation, the barracks purchase hint; then touch
    // dispatch back on.
    void onEnterDelayed();
    // The data-error warning while the player state's mark is set.
    void showModuleNotice();
    // Plays a hero's upgrade effect over the village, by HeroManager's upgrade kinds: a star
    // step, a beyond-god step to quality 2, 3 or 4, or a promotion; another kind or quality
    // plays nothing (logged). An effect still playing gives way to the new one.
    void showHeroUpgradeEffect(int32_t heroId, int32_t kind, int32_t quality);
    // The effect's timeline finished a sequence: "over" takes the effect away and closes the
    // hero upgrade panels (CloseHeroUpgradeEvent); any other name does nothing.
    void onAnimationCompleted(const char* name);
    CCNode* heroUpgradeEffect() const { return m_heroUpgradeEffect; }

private:
    // The restored overlays of the running timers, once at start-up.
    void restoreTimers();
    void buildFixedChildren();
    // Turns touch dispatch back on when the delayed step has not run.
    void resumeTouchDispatch();
    // Maps a new building unit and gives storages their fill provider.
    void registerBuildingUnit(cc_engine::cc_unit* unit, int32_t buildingId, int32_t kind);
    cc_engine::cc_unit* placeGroundItemUnit(int32_t itemId, int32_t kind, int32_t cellIndex);
    cc_engine::cc_unit* unitOfId(int32_t unitId) const;
    void subscribeEvents(bool on);

    SceneView* m_sceneView = nullptr;  // owned
    cc_engine::cc_game m_world;
    double m_elapsed = 0.0;
    std::shared_ptr<TipsManager> m_tipsManager;
    int m_dragMode = 0;
    cc_engine::cc_unit* m_selected = nullptr;
    cc_engine::cc_point<int32_t> m_dragOffset{0, 0};
    uint8_t m_editing = 0;
    uint8_t m_heroPreview = 0;
    PlaceNewBuildingEvent m_pendingPlacement;
    BuyHeroRequestEvent m_pendingHeroPurchase;
    UnitRegistry m_buildingUnits;
    UnitRegistry m_animalUnits;
    UnitRegistry m_heroUnits;
    UnitRegistry m_groundItemUnits;
    UnitRegistry m_treasureUnits;
    std::vector<CampSoldiers> m_campSoldiers;
    MapTouchLogicImpl* m_touchLogic = nullptr;  // owned
    BuildingMenuLayer* m_buildingMenu = nullptr;
    uint8_t m_lostConnectionShown = 0;
    std::vector<int32_t> m_pendingAnimals;
    int m_animalsPlaced = 0;
    CCTouch* m_trackedTouch = nullptr;
    std::vector<RegionCell> m_noDeployCells;
    CCNode* m_heroUpgradeEffect = nullptr;
    std::vector<int32_t> m_combatTestUnits;
    std::vector<int32_t> m_combatTestAdded;
    std::vector<int32_t> m_combatTestAddedLater;
    std::vector<int32_t> m_unplacedBuildings;
    // Set while touch dispatch is off waiting for the delayed step after entering.
    bool m_touchDispatchPending = false;
};
