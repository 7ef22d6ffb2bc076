#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/signals2/trackable.hpp>

#include "engine/CCLayer.h"
#include "game/battle/ArmyEntry.h"
#include "game/battle/BattleLoot.h"
#include "game/battle/BattleScore.h"
#include "game/data/BattleRecord.h"
#include "game/foundation/GameEvent.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_point.h"
#include "game/world/FarmerWorkPosDelegate.h"
#include "game/world/LootRecordSource.h"
#include "game/world/RegionCell.h"

class BattleResultLayer;
class BattleSettlement;
class BattleZeroLayer;
class CCSprite;
class CCTouch;
class MapTouchLogicImpl;
class OpponentDataRequest;
class SceneView;

// The live attack: the layer of a CombatScene that owns the battle world built from an
// opponent's village, draws it through its scene view and runs it in fixed 30 ms ticks. While
// preparing (30 s, or without limit in an instance battle) the village lives on but nothing
// fights; the fight (at most 180 s, tick 6000) starts from tick 0 with the generator at its
// seed, so that a replay of the same deployments gives the same world. Every 30th fight tick is
// proved to the game server with a heartbeat, every tick's checksum kept in the battle record,
// and the end sent with the final checksum, whose settlement the way home waits for
// (BattleSettlement); 2 s later the record is written and the result popup opens. Every
// request goes through PlayerState::send. Once the game connection has dropped nothing the
// fight does could reach the server: the clock stops behind the lost-connection notice, whose
// OK leads to a new login.
//
// Ownership: the scene view, the world, the touch machine and the battle record are the view's
// own; the HUD, the notices and the result popup belong to the node tree. The opponent request
// is shared with the cloud transitions the view starts. Main thread only.
class CombatView : public CCLayer,
                   public boost::signals2::trackable,
                   public FarmerWorkPosDelegate,
                   public LootRecordSource {
public:
    enum Phase : int { kPreparing = 0, kFighting = 1, kFinished = 2, kEnded = 3, kWaiting = 4 };
    static constexpr int32_t kTickMs = 30;
    // The fight's last tick: 180 s of 30 ms ticks.
    static constexpr int32_t kLastTick = 6000;
    static constexpr int32_t kHeartbeatTicks = 30;
    static constexpr float kPreparationSeconds = 30.0f;
    static constexpr float kFightSeconds = 180.0f;
    // Between the end of the fight and the result popup.
    static constexpr float kEndDelaySeconds = 2.0f;
    static constexpr const char* kHudLayout = "layout/interface/zd_xg.ccbi";
    static constexpr const char* kResultLayout = "layout/interface/zdjs_new.ccbi";
    static constexpr const char* kRecordFile = "last_battle_record.bin";

    // A new autoreleased view on the map, or null when its init fails.
    static CombatView* create(const std::string& mapName);
    CombatView();
    ~CombatView() override;
    using CCLayer::init;
    bool init(const std::string& mapName);

    // Builds the world from the opponent; once, right after the view is made.
    void setOpponent(const OpponentData& data);
    // The actions of entering the fight (1) and the end (3); other states do nothing.
    void setState(int state);
    // The clock: one frame.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override {}

    // The one touch followed is offered to the map's touch machine.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // The fight begins now: the countdown ran out, or the first deployment came.
    void startFight();
    // Another opponent, asked for from the HUD while preparing: paid in diamonds for a generated
    // opponent, else in gold; the clock stands still until the cloud transition brings the new
    // battle scene. Clears isRevenge.
    void requestNextOpponent();
    // The next opponent's load ended: with a record the clock goes on as before the request
    // (the new scene follows); without one nothing changes here.
    void resumeAfterNextOpponent(const std::optional<OpponentData>& data);
    // The player ends the battle: while preparing it is given up (the server told, back to the
    // village without a result); later it ends as the fight's end does. Ending an ended battle
    // is a programming error.
    void endBattle();

    // What the attacker can deploy: the player's heroes (those with energy first, then by
    // higher level and smaller type) and, in an instance, the stage's soldiers; the counters of
    // the battle start afresh.
    void buildArmy();
    // A tap on the map (repeated while a finger is held): the chosen dispatch soldier or army
    // entry lands on the nearest open cell with a random offset; the first one starts the fight.
    // Each goes to the server with its tick and into the record.
    void deploy(CCTouch* touch);
    // The heroes still allowed on the field plus the soldiers of the army left; dispatched
    // soldiers never count.
    int32_t deploymentsLeft() const;
    // How many soldiers of the type can still be dispatched (camp room, then gold; in a contest
    // only room); with notify the reason for 0 is shown. 0, logged, for a type the tables do not
    // price.
    int32_t dispatchableCount(int32_t soldierType, bool notify) const;
    // Books the camp space and (but in a contest) the gold of one dispatched soldier.
    void chargeDispatch(int32_t soldierType);
    // Inside the deploy band around the map and no building within a cell.
    bool isDeployable(cc_engine::cc_point<int32_t> cell) const;
    // A deployed hero's hit points fell (old, new): its entry is marked dead when it fell.
    void onHeroHpChanged(int32_t heroType, int32_t oldHp, int32_t newHp);

    // Score and loot as the fight hurts the village.
    void onBuildingHpChanged(cc_engine::cc_unit* unit, int32_t oldHp, int32_t newHp);
    void onDefenderHeroHpChanged(cc_engine::cc_unit* unit, int32_t heroType, int32_t oldHp,
                                 int32_t newHp);
    // The share of a building's loot still in it; an unknown building or a fraction outside
    // 0..1 is a programming error.
    void setLootBarProgress(uint32_t buildingId, float fraction);
    // What the player holds of a resource with the loot so far: gold with the looted gold (not
    // in a contest) less the gold paid for dispatches; each at most its capacity.
    uint32_t availableResource(int32_t resource) const;
    // Half the looted gold with hero 14 deployed, half the looted wood with hero 51; else 0.
    uint32_t heroLootBonus(int32_t resource) const;

    // Effects and village life.
    // A soldier landed: its sprite swells and shrinks back, with the send effect.
    void playSendEffect(cc_engine::cc_unit* unit);
    // A hero landed: the icon of its aura when the aura reaches the whole army (heart or damage).
    void showHeroSkillIcon(int32_t heroType);
    // A looted item flies from the killed hero to the middle of the screen; an item the tables
    // do not know flies nothing.
    void playHeroSoulEffect(cc_engine::cc_unit* hero, int32_t itemId);
    // The item completes the HUD's wanted soul: the hint bursts and the wish is used up.
    void checkWantedSoul(int32_t itemId);
    // The treasure of a generated opponent, shown for "mammon_effect_time" seconds.
    void playMammonEffect();
    void removeMammonEffect();
    // A platform's number plate over a ground item, once per number.
    void showPlatformPlate(int32_t key, int32_t number, cc_engine::cc_unit* unit);
    // A plate of "layout/common/brand.ccbi" with the number's picture; null when unreadable.
    static CCSprite* createBrandPlate(int32_t number);
    // Each frame: the plates follow their units.
    void placeAttachedNodes();
    // The share of its loot a mine or storage still holds, shown by its sprite.
    float buildingFillValue(uint32_t buildingId) const;
    // The farmers of the opponent's village work until the fight; none in an instance.
    void startFarmers();

    bool randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) override;
    void plantPositions(WorkPositions& list, int32_t plantType) override;
    void treasurePositions(WorkPositions& list) override;
    void animalPositions(WorkPositions& list) override;

    // The game events the view answers from construction to destruction.
    void onHeroStateChanged(const GameEvent& event);
    void onNoticeText(const GameEvent& event);
    void onDataError(const GameEvent& event);
    void onMsgboxExResult(const GameEvent& event);

    // The opponent's building record standing for a building unit, or null.
    const s_building_info* findBuildingLoot(int32_t unitId) const override;

    SceneView* sceneView() const { return m_sceneView; }
    cc_engine::cc_game& world() { return m_game; }
    BattleZeroLayer* hud() const { return m_hud; }
    BattleResultLayer* resultLayer() const { return m_resultLayer; }
    int phase() const { return m_phase; }
    double phaseElapsed() const { return m_phaseElapsed; }
    float countdown() const { return m_countdown; }
    const BattleScore& score() const { return m_score; }
    BattleScore& score() { return m_score; }
    const BattleLoot& loot() const { return m_loot; }
    const OpponentData& opponent() const { return m_opponent; }
    const BattleRecord& record() const { return m_record; }
    const std::map<int32_t, s_building_info>& buildingRecords() const { return m_buildingRecords; }
    const std::map<int32_t, s_plant_data>& groundItemRecords() const { return m_groundItemRecords; }
    const std::map<int32_t, tagAnimal>& animalRecords() const { return m_animalRecords; }
    const std::vector<RegionCell>& noDeployCells() const { return m_noDeployCells; }
    cc_engine::cc_point<int> lobbyPoint() const { return m_lobbyPoint; }
    const std::shared_ptr<OpponentDataRequest>& request() const { return m_request; }
    bool connectionNoticeShown() const { return m_connectionNoticeShown; }
    // The wait for the settlement of the attack's end; null before the end.
    const std::shared_ptr<BattleSettlement>& settlement() const { return m_settlement; }
    std::vector<tagHeroLoopItem>& lootedItems() { return m_lootedItems; }
    CCNode* mammonEffect() const { return m_mammonEffect; }
    // A plate and the unit it follows.
    struct AttachedNode {
        CCSprite* plate;  // retained
        cc_engine::cc_unit* unit;
    };
    const std::map<int32_t, AttachedNode>& attachedNodes() const { return m_attachedNodes; }
    const std::vector<int32_t>& platformKeys() const { return m_platformKeys; }

    const std::vector<ArmyEntry>& army() const { return m_army; }
    int32_t heroesDeployed() const { return m_heroesDeployed; }
    int32_t heroLimit() const { return m_heroLimit; }
    const std::vector<int32_t>& deployedHeroTypes() const { return m_deployedHeroTypes; }
    int32_t campCapacity() const { return m_campCapacity; }
    int32_t campUsed() const { return m_campUsed; }
    int32_t dispatchGold() const { return m_dispatchGold; }

    // Set by the battle-scene factory for a revenge battle: no next opponent is offered.
    uint8_t isRevenge = 0;
    // The HUD's choice: an index of the army, or the soldier type of a dispatch button; -1 none.
    // Choosing one clears the other.
    int32_t selectedEntry = -1;
    int32_t selectedDispatch = -1;

private:
    void subscribeEvents(bool on);
    void readChildren();
    void advancePhase();
    // The fight's ticks that the phase's time allows; false when a check ended the fight.
    bool runFight(double ms);
    bool fightGoesOn() const;
    void sendHeartbeat(int32_t tick, uint32_t checksum);
    // The actions of the end: the final checksum sent, the record written, the result shown.
    void closeBattle();
    void openResult();
    void enableIdleTimer();
    // The device may dim and lock (true) or not; nothing without an application.
    static void setIdleTimer(bool enabled);
    void checkConnection();
    bool isGeneratedOpponent() const;
    void setPhase(int phase);
    // Pays for the next opponent and starts its load; false when nothing was started.
    bool startNextOpponent();

    // World building.
    void placeBuildings();
    void assignWorkers();
    void placeDefenders();
    void placeGroundItems();
    void placeAnimals();
    // Deployment: a dispatch soldier or the chosen army entry at a world point.
    void deployDispatch(cc_engine::cc_point<int32_t> point);
    void deployEntry(cc_engine::cc_point<int32_t> point);
    void deployHero(ArmyEntry& entry, int32_t info, cc_engine::cc_point<int32_t> point);
    // A unit of team 1 at the point; the fight starts first when it is the first deployment.
    cc_engine::cc_unit* land(int32_t info, cc_engine::cc_point<int32_t> point);
    void sendSoldier(int32_t soldierType, int32_t info, cc_engine::cc_point<int32_t> point);
    // The gold price of one dispatch soldier at its research level; 0, logged, when the tables
    // do not price it.
    int32_t dispatchPrice(int32_t soldierType) const;
    void addInstanceTroops();
    void watchCounted(cc_engine::cc_unit* unit);
    // The end of a flown soul.
    void dropNode(CCNode* node);

    SceneView* m_sceneView = nullptr;  // owned
    cc_engine::cc_game m_game;
    BattleZeroLayer* m_hud = nullptr;            // a child; null after the end
    BattleResultLayer* m_resultLayer = nullptr;  // a child once the battle ended
    float m_countdown = kPreparationSeconds;
    int m_phase = kPreparing;
    // Kept in double: 6000 frames summed in float would drift by a tick.
    double m_phaseElapsed = 0;
    BattleScore m_score;
    BattleLoot m_loot;
    std::map<int32_t, s_building_info> m_buildingRecords;  // by unit id
    std::map<int32_t, s_plant_data> m_groundItemRecords;   // by unit id
    std::map<int32_t, tagAnimal> m_animalRecords;          // by unit id
    MapTouchLogicImpl* m_touchLogic = nullptr;             // owned
    OpponentData m_opponent;
    std::vector<RegionCell> m_noDeployCells;
    CCTouch* m_activeTouch = nullptr;  // the touch followed, while it is down
    std::shared_ptr<OpponentDataRequest> m_request;
    std::vector<tagHeroLoopItem> m_lootedItems;
    cc_engine::cc_point<int> m_lobbyPoint{0, 0};
    BattleRecord m_record;
    std::shared_ptr<BattleSettlement> m_settlement;  // from the end on
    bool m_connectionNoticeShown = false;
    std::vector<ArmyEntry> m_army;
    int32_t m_heroesDeployed = 0;
    int32_t m_heroLimit = 0;
    std::vector<int32_t> m_deployedHeroTypes;
    int32_t m_campCapacity = 0;
    int32_t m_campUsed = 0;
    int32_t m_dispatchGold = 0;
    int32_t m_mainBuildingUnit = -1;  // the first lobby counted; -1 none
    float m_mediaOffset;
    CCNode* m_mammonEffect = nullptr;  // a child while shown
    std::map<int32_t, AttachedNode> m_attachedNodes;
    std::vector<int32_t> m_platformKeys;
};
