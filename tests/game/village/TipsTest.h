#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/StoreData.h"
#include "game/data/TreasureManager.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/foundation/tagDWORDTime.h"
#include "tests/game/ui/UITest.h"

class CCNode;
class GameScene;
class GameView;
class TipsManager;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// The player's village with its overlays, as the player sees it: the village scene entered on
// the offscreen view, its world built from the tables of tests/fixtures/tips, the tips' own
// layouts, pictures and fonts from the built sample pack, and a server clock the test sets.
// The buildings stand on cells of the fixture; the test adds animals and ground items before
// entering.
class TipsTest : public UITest {
protected:
    // Building ids of the fixture village, each level 1.
    static constexpr uint32_t kLobby = 1;
    static constexpr uint32_t kGoldMine = 2;
    static constexpr uint32_t kGoldStorage = 3;
    static constexpr uint32_t kResearchLab = 4;
    static constexpr uint32_t kAltar = 5;
    static constexpr uint32_t kKing = 6;

    void SetUp() override;
    void TearDown() override;

    // The state the village shows; before enterVillage.
    void addBuilding(uint32_t id, int16_t kind, int16_t level, int x, int y);
    void setAnimals(const std::vector<tagAnimal>& animals);
    void setGroundItems(const std::vector<s_plant_data>& items);
    static tagAnimal animal(int16_t id, int16_t kind, uint32_t meat, const tagDWORDTime& start);
    static s_plant_data groundItem(int16_t id, int16_t kind, int x, int y,
                                   const tagDWORDTime& start);
    static int32_t cellIndex(int x, int y);
    // Builds the village scene, runs it and steps a frame.
    void enterVillage();
    // Takes the village off the screen and lets it go; nothing when none is entered.
    void leaveVillage();
    // Frames of the given seconds each.
    void step(float seconds, int count = 1);
    // Moves the server clock on.
    void advance(uint32_t seconds);

    TipsManager& tips() const;
    cc_engine::cc_unit* unitOfBuilding(uint32_t id) const;

    // The text of a node's bitmap-font or text label child of the tag.
    static std::string labelText(CCNode* node, int tag);
    // The bar of a progress node (child 100 of child 1).
    static float barPercent(CCNode* node);

    tagDWORDTime localNow{2013, 5, 10, 12, 0, 0};
    GameScene* village = nullptr;
    GameView* gameView = nullptr;

    std::optional<CombatUnitData> unitData;
    std::optional<BuildingData> buildingData;
    std::optional<AnimalData> animalData;
    std::optional<GroundItemData> plantData;
    std::optional<SoldierData> soldierData;
    std::optional<UpgradeSoldierData> researchData;
    std::optional<HeroData> heroData;
    std::optional<StoreData> storeData;
    std::optional<ServerClock> clock;
    std::optional<PlayerState> state;
    std::optional<ResourceMgr> resourceMgr;
    std::optional<BuildingUpgradeManager> upgrades;
    std::optional<HeroManager> heroes;
    std::optional<SoldierUpManager> research;
    std::optional<GroundItemManager> plants;
    // The village asks for the chests; a manager of the process's own would outlive the test
    // and go on hearing the events of the tests after it.
    std::optional<TreasureManager> treasures;
};
