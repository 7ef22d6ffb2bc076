#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/signals2/trackable.hpp>

#include "engine/CCLayer.h"
#include "game/data/VisitData.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_point.h"
#include "game/village/LootMap.h"
#include "game/village/UnitRegistry.h"
#include "game/world/FarmerWorkPosDelegate.h"

class CCSprite;
class CenterNoticeLayer;
class SceneView;
struct GameEvent;
class VisitZeroLayer;
namespace cc_engine {
class cc_unit;
}

// Another player's village, read-only: the visit's records drawn on a scene view and run by
// the view's own simulation world, so that workers, farmers and heroes move as in a live
// village; nothing can be selected or edited and nothing touches the player's own state. The
// HUD (VisitZeroLayer) shows whose village it is and leads home. A game session that goes down
// while the visit shows (a request the player waited on left unanswered closes it) is told as
// in the village: the lost-connection notice, whose OK leads to a new login.
//
// Ownership: the scene view and the world are the view's own; the HUD and the brand boards
// belong to the node tree (the boards retained by the view while it keeps them). A record the
// world cannot take (a repeated id, a cell off the grid or taken, a kind or level without a
// unit record, a defended building missing) is left out with a log: the visit shows the rest.
// Main thread only.
class VisitView : public CCLayer, public boost::signals2::trackable, public FarmerWorkPosDelegate {
public:
    // A ground item's brand board and the unit it stands over.
    struct Board {
        CCSprite* node = nullptr;  // retained
        cc_engine::cc_unit* unit = nullptr;
    };

    // A new autoreleased view, or null when its init fails.
    static VisitView* create();
    VisitView();
    ~VisitView() override;
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Fills the village from the visit's records; once, right after the view is made.
    void setVisitData(const VisitData& data);

    bool randomWorkCell(cc_engine::cc_point<int32_t>& point, bool& found) override;
    void plantPositions(WorkPositions& list, int32_t plantType) override;
    void treasurePositions(WorkPositions& list) override;
    void animalPositions(WorkPositions& list) override;

    // Shows a ground item's brand board with the picture of the number, once per number.
    void showBoard(int32_t groundItemId, int number, cc_engine::cc_unit* unit);

    const std::string& playerName() const { return m_name; }
    uint32_t achievementFigure() const { return m_achievementFigure; }
    uint32_t playerLevel() const { return m_level; }
    VisitZeroLayer* hud() const { return m_hud; }
    SceneView* sceneView() const { return m_sceneView; }
    cc_engine::cc_game& world() { return m_world; }
    double elapsed() const { return m_elapsed; }
    cc_engine::cc_point<int> lobbyPosition() const { return m_lobbyPosition; }
    const UnitRegistry& buildingUnits() const { return m_buildingUnits; }
    const UnitRegistry& animalUnits() const { return m_animalUnits; }
    const UnitRegistry& heroUnits() const { return m_heroUnits; }
    const UnitRegistry& groundItemUnits() const { return m_groundItemUnits; }
    const std::map<int32_t, Board>& boards() const { return m_boards; }
    const LootMap& lootMap() const { return m_lootMap; }

private:
    void readHud();
    // The line in the middle of the screen that shows the notices the HUD posts.
    void readCenterNotice();
    void onNoticeText(const GameEvent& event);
    void checkConnection();
    void onMsgboxExResult(const GameEvent& event);
    void createBuildings();
    void createGroundItems();
    void createAnimals();
    void createHeroes();
    // The unit of a record at a cell index on the grid; null (logged) when it cannot stand.
    cc_engine::cc_unit* placeAt(const char* what, int32_t id, int32_t team, int32_t info,
                                int64_t index, bool workerWanted);
    cc_engine::cc_unit* unitOfId(int32_t unitId) const;

    VisitZeroLayer* m_hud = nullptr;        // a child
    CenterNoticeLayer* m_notice = nullptr;  // a child
    SceneView* m_sceneView = nullptr;       // owned
    cc_engine::cc_game m_world;
    double m_elapsed = 0.0;
    std::string m_name;
    uint32_t m_achievementFigure = 0;
    uint32_t m_level = 0;
    VisitData m_records;
    UnitRegistry m_buildingUnits;
    UnitRegistry m_animalUnits;
    UnitRegistry m_heroUnits;
    UnitRegistry m_groundItemUnits;
    LootMap m_lootMap;
    cc_engine::cc_point<int> m_lobbyPosition{0, 0};
    std::map<int32_t, Board> m_boards;
    std::vector<int> m_shownBoards;
    float m_boardOffset;
    bool m_sessionSeen = false;  // the game session was up during the visit
    bool m_connectionNoticeShown = false;
};
