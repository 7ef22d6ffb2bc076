// The village's show and hide operations of the tips manager: which node goes onto the map
// layer and which leaves it. Placing and refreshing the shown nodes is TipsManager.cpp's.
#include <cstdio>
#include <string>

#include "engine/CCNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/village/CreationTips.h"
#include "game/village/TipsManager.h"
#include "game/village/tipNodes.h"

namespace {

constexpr int kNameLabelTag = 1;
// The same child that updateInfoPanel fills with the level caption; here only its visibility is
// set.
constexpr int kTipsManagerOverlaysLevelLabelTag = 2;
constexpr int kMarkLabelTag = 1000;
constexpr ccColor3B kMarkColour = {0, 0, 0};
// The kind that updateInfoPanel compares with as a plain 23; the two must change together.
constexpr int kTipsManagerOverlaysKing = 23;
// Both ends belong to the range: kinds 100, 101 and 102 may lack a building row without trapping.
constexpr int kFirstOrnament = 100;
constexpr int kLastOrnament = 102;

// The name of the information panel's object. Plants and animals come with the server's kinds:
// one the tables lack gets no name.
std::string objectName(int objectId, int kind) {
    if (kind == TipsManager::kInfoGroundItem) {
        const s_plant_data* item = GroundItemManager::instance()->find(objectId);
        // An object the player lacks is a broken precondition and traps, while a kind without a
        // row is only logged. The lines after each trap use the pointer unchecked, so they depend
        // on the trap not returning.
        if (!item) CC_TRAP("the information panel over a ground item the player lacks");
        if (const GroundItemInfo* row = GroundItemData::instance()->find(item->kind))
            return row->name;
        CCLog("TipsManager: ground item kind %d has no row; no name", item->kind);
        return "";
    }
    if (kind == TipsManager::kInfoAnimal) {
        const tagAnimal* animal = PlayerState::instance()->findAnimal(objectId);
        if (!animal) CC_TRAP("the information panel over an animal the player lacks");
        if (const AnimalInfo* row = AnimalData::instance()->find(animal->kind)) return row->name;
        CCLog("TipsManager: animal kind %d has no row; no name", animal->kind);
        return "";
    }
    // Any other kind is taken for a building, so the caller must pass only the three panel kinds.
    const s_building_info* building = PlayerState::instance()->findBuilding(objectId);
    if (!building) CC_TRAP("the information panel over a building the player lacks");
    const BuildingTypeInfo* row = BuildingData::instance()->find(building->kind);
    if (row) return row->name;
    // An ornament without a building row shows no name.
    if (building->kind < kFirstOrnament || building->kind > kLastOrnament)
        CC_TRAP("the information panel over a building kind the table lacks");
    // Only ornaments get this far: a rowless kind 101 is logged and left unnamed, while a rowless
    // kind 50 has trapped above.
    CCLog("TipsManager: ornament kind %d has no row; no name", building->kind);
    return "";
}

// Returns a string table key, not the text to show. Null means the kind has no text of its own,
// and setStateMark then leaves the label as the layout made it.
const char* stateMarkText(const s_building_info& building) {
    switch (building.kind) {
        case PlayerState::kResearchLab: return "tips_func_privates_research";
        case PlayerState::kAltar: return "tips_func_altar";
        case kTipsManagerOverlaysKing: return building.level == 1 ? "can_rebuild" : "can_gamble";
        default: return nullptr;
    }
}

}  // namespace

void TipsManager::showInfoPanel(int objectId, int kind) {
    // This must come before the id and kind are stored, because hiding resets both to -1. It also
    // takes the panel off the map, so that addToMap gets a node without a parent.
    hideInfoPanel();
    m_infoId = objectId;
    m_infoKind = kind;
    // The selection is recorded even when there is no panel to show, so infoId and infoKind still
    // answer for it.
    if (!m_infoPanel) return;
    if (kind == kInfoBuilding || kind == kInfoAnimal || kind == kInfoGroundItem) {
        if (auto* name = dynamic_cast<CCLabelBMFont*>(m_infoPanel->getChildByTag(kNameLabelTag)))
            name->setString(objectName(objectId, kind).c_str());
        // The one panel serves all kinds, so the label must be switched on again for a building
        // after an animal has hidden it.
        if (CCNode* level = m_infoPanel->getChildByTag(kTipsManagerOverlaysLevelLabelTag))
            level->setVisible(kind == kInfoBuilding);
    }
    addToMap(m_infoPanel, 0);
}

void TipsManager::hideInfoPanel() {
    m_infoId = -1;
    m_infoKind = -1;
    if (m_infoPanel && m_infoPanel->getParent()) m_infoPanel->removeFromParentAndCleanup(true);
}

void TipsManager::showUpgradeBar(int buildingId, int totalSeconds) {
    Tip* tip = upgradeBarFor(buildingId);
    if (!tip) return;
    // The total is written even when the bar is already shown, so a changed duration takes effect
    // at the next update.
    tip->value = totalSeconds;
    if (!tip->node->getParent()) addToMap(tip->node, 0);
}

void TipsManager::removeUpgradeBar(int buildingId) {
    tipNodes::erase(m_upgradeBars, buildingId);
}

void TipsManager::showHarvestBubble(int buildingId) {
    const s_building_info* building = PlayerState::instance()->findBuilding(buildingId);
    if (!building) return;
    CCNode* bubble = harvestBubbleFor(buildingId, building->kind);
    // The parent test makes repeated calls harmless: a node that already has a parent must not be
    // added again.
    if (bubble && !bubble->getParent()) addToMap(bubble, kBubbleZ);
}

void TipsManager::hideHarvestBubble(int buildingId) {
    tipNodes::hide(m_harvestBubbles, buildingId);
}

bool TipsManager::isHarvestBubbleShown(int buildingId) const {
    return tipNodes::shown(m_harvestBubbles, buildingId);
}

void TipsManager::showAnimalBubble(int animalId) {
    // Checked before animalBubbleFor, so that no node is made and kept for an animal the player
    // lacks.
    if (!PlayerState::instance()->findAnimal(animalId)) return;
    CCNode* bubble = animalBubbleFor(animalId);
    if (bubble && !bubble->getParent()) addToMap(bubble, kBubbleZ);
}

void TipsManager::hideAnimalBubble(int animalId) {
    tipNodes::hide(m_animalBubbles, animalId);
}

bool TipsManager::isAnimalBubbleShown(int animalId) const {
    return tipNodes::shown(m_animalBubbles, animalId);
}

void TipsManager::showGroundItemBar(int groundItemId) {
    Tip* tip = tipFor(groundItemId);
    if (!tip) return;
    if (!tip->node->getParent()) addToMap(tip->node, 0);
    // Runs for a bar already shown too, and gives a new one its percentage and time at once
    // instead of leaving them to the next update.
    refreshGroundItemBar(tip->node, groundItemId);
}

void TipsManager::hideGroundItemBar(int groundItemId) {
    Tip* tip = tipFor(groundItemId);
    // The bar leaves the map layer but its entry stays, ready for the next showGroundItemBar.
    if (tip && tip->node->getParent()) tip->node->removeFromParentAndCleanup(true);
}

void TipsManager::removeGroundItemMarks(int groundItemId) {
    tipNodes::erase(m_brands, groundItemId);
    // Frees the platform number, so that showPlatform can use it under another ground item.
    m_platforms.erase(groundItemId);
}

void TipsManager::showPlatform(int groundItemId, int number) {
    // The first ground item to get a number keeps it. While number 3 stands under item 12, a call
    // for item 20 with number 3 changes nothing until item 12's marks are removed or the brands
    // are cleared.
    for (const auto& [id, shown] : m_platforms)
        if (shown == number) return;
    CCSprite* plate = brandFor(groundItemId);
    if (!plate) return;
    char frame[64];
    // The buffer has room to spare: the fixed text, the longest int of 11 characters and the
    // terminator come to 40 of the 64 bytes.
    std::snprintf(frame, sizeof frame, "layout/layoutpic/pingtai%d.png", number);
    plate->setDisplayFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    if (plate->getParent()) {
        plate->setVisible(true);
        return;
    }
    addToMap(plate, 0);
    m_platforms[groundItemId] = number;
}

void TipsManager::setStateMark(int buildingId, bool show) {
    if (!show) {
        // The mark is erased, not just hidden, so the next show reads the layout again and picks
        // the text for the building's level at that time.
        tipNodes::erase(m_stateMarks, buildingId);
        return;
    }
    CCNode* mark = stateMarkFor(buildingId);
    // A mark already on the map keeps its text. To follow a changed level it must first be turned
    // off and then on again.
    if (!mark || mark->getParent()) return;
    const s_building_info* building = PlayerState::instance()->findBuilding(buildingId);
    if (!building) CC_TRAP("a state mark over a building the player lacks");
    if (auto* label = dynamic_cast<CCLabelTTF*>(mark->getChildByTag(kMarkLabelTag))) {
        if (const char* key = stateMarkText(*building))
            label->setString(StringTable::shared().get(key));
        label->setColor(kMarkColour);
    }
    addToMap(mark, 0);
}

void TipsManager::removeCreationTips(int buildingId) {
    tipNodes::erase(m_creationTips, buildingId);
}

void TipsManager::showCreationTips(int buildingId, int value) {
    CreationTips* tips = creationTipsFor(buildingId);
    // Tips already on the map keep their current value, and the new one is ignored.
    if (!tips || tips->getParent()) return;
    // The building and value are set before the node is attached, because update starts calling
    // the tips as soon as they have a parent.
    tips->setBuilding(buildingId, value);
    addToMap(tips, 0);
}
