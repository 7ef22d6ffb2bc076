#pragma once
#include <map>

#include "game/foundation/GameEvent.h"
#include "game/ui/UnreadableLayouts.h"

class CCNode;
class CCSprite;
class CreationTips;
class GameView;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// The overlays that float over the village's objects: harvest and meat bubbles, progress bars
// of upgrades, hunts and clearings, timer tips, state marks, plates and platforms under ground
// items, and the one information panel over the selected object. Each is made once per object
// on first use, kept by the object's id, shown by adding it to the scene view's map layer and
// hidden by removing it; update places every shown node over its object and refreshes its bar
// and text. Every map holds one reference to each of its nodes, dropped when the entry is
// erased or the map cleared; a shown node is also held by the map layer. A layout that cannot
// be read is logged once and its overlay left out: the object shows without it. The village
// layer that owns the manager owns the registries and the scene view it places by; it
// outlives it.
class TipsManager {
public:
    // A node of a map with the number it goes with: a resource type, a total of seconds.
    struct Tip {
        CCNode* node = nullptr;
        int value = 0;
    };
    // What a node stands over.
    enum class Target { kBuilding, kAnimal, kGroundItem };
    // Kinds of the information panel's object.
    static constexpr int kInfoBuilding = 1;
    static constexpr int kInfoAnimal = 2;
    static constexpr int kInfoGroundItem = 3;
    // Resource types of the bubbles; other kinds' bubbles have none.
    static constexpr int kGold = 0;
    static constexpr int kWood = 1;
    static constexpr int kMeat = 2;
    static constexpr int kNoResource = -1;
    // Simulation units above their object of the bubbles and state marks.
    static constexpr int kMarkOffset = 85;
    // Z-order of a shown bubble in the map layer, over every other overlay.
    static constexpr int kBubbleZ = 1000000;
    // Overlays draw this far above the depth of their point.
    static constexpr int kDepthAbove = 10000;
    static constexpr int kLobbyId = 1;

    // Reads the offsets and the information panel (none when its layout cannot be read) and
    // follows BuildingBusyEvent.
    explicit TipsManager(GameView* owner);
    virtual ~TipsManager();
    TipsManager(const TipsManager&) = delete;
    TipsManager& operator=(const TipsManager&) = delete;

    // Places and refreshes every shown node: bubbles, bars, the panel, timer tips, state marks
    // and plates, in that order.
    virtual void update(float dt);

    // Get-or-create: the node kept for the object, else a new one read from its layout, kept
    // and returned; null, keeping nothing, when the layout cannot be read.
    CCNode* harvestBubbleFor(int buildingId, int buildingKind);
    Tip* upgradeBarFor(int buildingId);  // the caller writes the total into value
    CCNode* stateMarkFor(int buildingId);
    CreationTips* creationTipsFor(int buildingId);
    CCSprite* brandFor(int groundItemId);
    CCNode* animalBubbleFor(int animalId);
    Tip* animalBarFor(int animalId);
    Tip* tipFor(int groundItemId);

    // The hunt bar of an animal: shown at the part of the meat already taken, and advanced
    // every frame by the animal's output; hidden again.
    void showAnimalBar(int animalId);
    void hideAnimalBar(int animalId);
    void advanceAnimalBar(CCNode* node, int animalId, float dt);
    // The clearing bar of a ground item from its start time; may pass 100.
    void refreshGroundItemBar(CCNode* node, int groundItemId);

    // Each empties its map: a shown node leaves its parent.
    void clearCreationTips();
    void clearStateMarks();
    void clearBrands();
    // Every map emptied and the panel hidden, before the village goes.
    void clearAll();

    // What the village shows and hides.
    void showInfoPanel(int objectId, int kind);
    void hideInfoPanel();
    void showUpgradeBar(int buildingId, int totalSeconds);
    void removeUpgradeBar(int buildingId);
    void showHarvestBubble(int buildingId);
    void hideHarvestBubble(int buildingId);
    bool isHarvestBubbleShown(int buildingId) const;
    void showAnimalBubble(int animalId);
    void hideAnimalBubble(int animalId);
    bool isAnimalBubbleShown(int animalId) const;
    void showGroundItemBar(int groundItemId);
    void hideGroundItemBar(int groundItemId);
    void removeGroundItemMarks(int groundItemId);
    // Each platform number is shown under one ground item at most.
    void showPlatform(int groundItemId, int number);
    void setStateMark(int buildingId, bool show);
    void removeCreationTips(int buildingId);
    void showCreationTips(int buildingId, int value);

    // Puts the node over the object's unit at the offset (simulation units on both axes), its
    // depth above the unit's; the node stays where it is when the object has no unit.
    void placeOver(CCNode* node, Target target, int objectId, float offset) const;

    // A progress node: "layout/common/jdt.ccbi" with its bar (tag 100 in the child of tag 1)
    // at 0 percent and its time label (tag 2); null when the layout cannot be read.
    static CCNode* makeProgressNode();

    const std::map<int, Tip>& harvestBubbles() const { return m_harvestBubbles; }
    const std::map<int, Tip>& upgradeBars() const { return m_upgradeBars; }
    const std::map<int, CCNode*>& stateMarks() const { return m_stateMarks; }
    const std::map<int, CreationTips*>& creationTips() const { return m_creationTips; }
    const std::map<int, CCSprite*>& brands() const { return m_brands; }
    const std::map<int, int>& platforms() const { return m_platforms; }
    const std::map<int, Tip>& animalBubbles() const { return m_animalBubbles; }
    const std::map<int, Tip>& animalBars() const { return m_animalBars; }
    const std::map<int, Tip>& groundItemBars() const { return m_groundItemBars; }
    // Null when its layout cannot be read: the selection then shows no panel.
    CCNode* infoPanel() const { return m_infoPanel; }
    int infoId() const { return m_infoId; }
    int infoKind() const { return m_infoKind; }
    GameView* owner() const { return m_owner; }
    float pbOffset() const { return m_pbOffset; }

private:
    // Get-or-create of a retained progress node, and of a retained bubble of a layout.
    Tip* barFor(std::map<int, Tip>& bars, int id);
    CCNode* bubbleFor(std::map<int, Tip>& bubbles, int id, const char* layout, int type);
    // The unit that shows the object in the owner's world, or null.
    cc_engine::cc_unit* unitOf(Target target, int objectId) const;
    // The node at a fixed offset, or at the unit record's bar or info offset when it has one.
    void placeAtBarOffset(CCNode* node, Target target, int objectId, float fallback) const;
    void placeAtInfoOffset(CCNode* node, Target target, int objectId, float fallback) const;
    void placeAtUnitOffset(CCNode* node, Target target, int objectId, float fallback,
                           bool infoOffset) const;
    void place(CCNode* node, const cc_engine::cc_unit& unit, int offset) const;
    // Adds a node to the scene view's map layer, which must be there.
    void addToMap(CCNode* node, int z) const;

    void updateBubbles(std::map<int, Tip>& bubbles, bool lobbyOffset);
    void updateUpgradeBars();
    void updateInfoPanel();
    void onBuildingBusy(const GameEvent& event);

    std::map<int, Tip> m_harvestBubbles;
    std::map<int, Tip> m_upgradeBars;
    std::map<int, CCNode*> m_stateMarks;
    std::map<int, CreationTips*> m_creationTips;
    std::map<int, CCSprite*> m_brands;
    std::map<int, int> m_platforms;  // ground item id -> platform number
    CCNode* m_infoPanel = nullptr;   // retained for the manager's life
    UnreadableLayouts m_layouts{"TipsManager"};
    int m_infoId = -1;
    int m_infoKind = -1;
    std::map<int, Tip> m_animalBubbles;
    std::map<int, Tip> m_animalBars;
    std::map<int, Tip> m_groundItemBars;
    GameView* m_owner;
    float m_pbOffset;
    float m_infoOffset;
    float m_smallInfoOffset;
    float m_mediaOffset;
};
