#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include <boost/signals2/trackable.hpp>

#include "engine/CCLayer.h"
#include "game/battle/BattleLoot.h"
#include "game/battle/BattleScore.h"
#include "game/battle/ReplayData.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_point.h"
#include "game/world/FarmerWorkPosDelegate.h"
#include "game/world/LootRecordSource.h"

class RecordPlayerLayer;
class SceneView;

// A recorded battle run again: the layer of a ReplayScene that rebuilds the defending village
// in a world of its own and applies the summary's deployments on their ticks while the world
// runs in 30 ms steps, as the attack ran it, so that the fight repeats tick for tick. In each
// step the defending heroes come first, then the attacker's soldiers and heroes, each list in
// the summary's order (the summary cannot say whether a hero was put down before a soldier of
// the same tick). Nothing is sent to the server. The replay controls lie over it.
//
// Ownership: the scene view, the world and the copy of the data are the view's own; the
// controls belong to the node tree. Main thread only.
class ReplayView : public CCLayer,
                   public boost::signals2::trackable,
                   public FarmerWorkPosDelegate,
                   public LootRecordSource {
public:
    static constexpr int32_t kTickMs = 30;
    static constexpr const char* kControlsLayout = "layout/interface/lx.ccbi";

    // A new autoreleased view, or null when its init fails.
    static ReplayView* create();
    ReplayView();
    ~ReplayView() override;
    bool init() override;

    // (Re)builds the village from the data and rewinds to tick 0; play again passes data().
    void load(const ReplayData& data);
    // The playback: the steps the elapsed time allows, up to the summary's end tick.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override {}

    // What a step does before the world's: at tick 0 the set-up of the fight; then the
    // defending heroes, the soldiers and the attacking heroes of the tick. The world's checksum
    // after it is the one the attack proved for the tick.
    void applyDeployments();
    // One step of the replay: the deployments of the tick, then the world's step.
    void step();

    // The share of a resource building's loot still in it: wood for logging camps and wood
    // storages, gold for gold mines and storages, 0 for any other unit.
    float lootFraction(int32_t unitId) const;

    bool randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) override;
    void plantPositions(WorkPositions& list, int32_t plantType) override;
    void treasurePositions(WorkPositions& list) override;
    void animalPositions(WorkPositions& list) override;
    const s_building_info* findBuildingLoot(int32_t unitId) const override;

    SceneView* sceneView() const { return m_sceneView; }
    cc_engine::cc_game& world() { return m_game; }
    const cc_engine::cc_game& world() const { return m_game; }
    int32_t tick() const { return m_game.map().tick(); }
    int32_t endTick() const { return m_data.summary.endTick; }
    bool ended() const { return tick() >= endTick(); }
    const ReplayData& data() const { return m_data; }
    BattleScore& score() { return m_score; }
    const BattleLoot& loot() const { return m_loot; }
    const std::map<int32_t, s_building_info>& buildingRecords() const { return m_buildingRecords; }
    bool started() const { return m_started != 0; }
    RecordPlayerLayer* controls() const { return m_controls; }
    cc_engine::cc_point<int32_t> lobbyPoint() const { return m_lobbyPoint; }

private:
    void openControls();
    void placeBuildings();
    void placeGroundItems();
    void placeAnimals();
    void deployDefender(const RecordedHeroDeploy& hero);
    void deployAttacker(const RecordedHeroDeploy& hero);
    void onBuildingHit(cc_engine::cc_unit* unit, int32_t oldHp, int32_t newHp);
    void onDefenderHit(cc_engine::cc_unit* unit, int32_t oldHp, int32_t newHp);

    SceneView* m_sceneView = nullptr;  // owned
    cc_engine::cc_game m_game;
    // Kept in double: 6000 frames summed in float would drift by a tick.
    double m_elapsed = 0;
    ReplayData m_data;
    std::map<int32_t, s_building_info> m_buildingRecords;  // by unit id
    std::map<int32_t, s_plant_data> m_groundItemRecords;   // by unit id
    std::map<int32_t, tagAnimal> m_animalRecords;          // by unit id
    BattleScore m_score;
    BattleLoot m_loot;
    cc_engine::cc_point<int32_t> m_lobbyPoint{0, 0};
    uint8_t m_started = 0;
    int32_t m_lobbyUnit = -1;                 // the counted lobby; -1 none
    int32_t m_lastDeploymentTick = -1;        // of the summary; -1 when it lands nothing
    RecordPlayerLayer* m_controls = nullptr;  // a child; null when its layout cannot be read
    // The answer to the farmers' list questions that have none (every one once the replay
    // started): they ask on every tick, so one shared empty list spares an allocation each.
    const WorkPositions m_noWorkPositions = std::make_shared<WorkPositions::element_type>();
};
