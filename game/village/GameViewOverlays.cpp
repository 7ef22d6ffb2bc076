// The village layer's overlays: the marks and timer tips that follow the buildings' state every
// frame, and the fill of storages and animal bodies that their views draw.
#include "engine/core/CCCommon.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierUpManager.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"

namespace {

constexpr int16_t kKing = 23;
// The king shows its mark from this lobby level, and while the player can afford a gamble.
constexpr int32_t kKingMarkLobbyLevel = 3;
constexpr int32_t kGambleDiamonds = 200;

// Kinds whose mark and timer tip give way to the selection.
bool marksGiveWayToSelection(int16_t kind) {
    // The lobby is absent here because refreshBuildingMarks treats a selected lobby separately.
    switch (kind) {
        case PlayerState::kGoldStorage:
        case PlayerState::kWoodStorage:
        case PlayerState::kArmory:
        case PlayerState::kBarracks:
        case PlayerState::kResearchLab:
        case PlayerState::kAltar:
        case kKing: return true;
        default: return false;
    }
}

// Together with tipOnly and neither, this keeps a building from showing a mark and a timer tip at
// once: each helper sets both.
void markOnly(TipsManager& tips, uint32_t id) {
    tips.removeCreationTips(static_cast<int>(id));
    tips.setStateMark(static_cast<int>(id), true);
}

void tipOnly(TipsManager& tips, uint32_t id, int value) {
    tips.showCreationTips(static_cast<int>(id), value);
    tips.setStateMark(static_cast<int>(id), false);
}

void neither(TipsManager& tips, uint32_t id) {
    tips.setStateMark(static_cast<int>(id), false);
    tips.removeCreationTips(static_cast<int>(id));
}

}  // namespace

void GameView::refreshBuildingMarks() {
    TipsManager* tips = tipsManager();
    if (!tips) return;
    PlayerState* state = PlayerState::instance();
    // Stays -1 when nothing is selected. The loop tests for that before its cast, which would turn
    // -1 into 4294967295.
    const int32_t selectedId = m_selected ? m_buildingUnits.objectOf(m_selected->id()) : -1;
    for (const auto& [id, building] : state->buildings()) {
        if (selectedId != -1 && static_cast<uint32_t>(selectedId) == id) {
            if (marksGiveWayToSelection(building.kind))
                neither(*tips, id);
            else if (building.kind == PlayerState::kLobby)
                tips->hideHarvestBubble(static_cast<int>(id));
            // A selected building skips the state checks below, so for kinds not handled above its
            // overlays stay as they were.
            continue;
        }
        // Tested before the kinds, so a research lab or altar that is being upgraded shows neither
        // its mark nor its tip.
        if (building.upgrading()) {
            neither(*tips, id);
            continue;
        }
        if (building.kind == PlayerState::kResearchLab) {
            // -1 means no research is running: the idle lab gets the mark, a busy one the tip for
            // the value returned.
            const int32_t researching = SoldierUpManager::instance()->researching();
            if (researching == -1)
                markOnly(*tips, id);
            else
                tipOnly(*tips, id, researching);
        } else if (building.kind == PlayerState::kAltar) {
            // Filled in by the call below and used only when that call reports a reviving hero.
            int32_t hero = 0;
            if (HeroManager::instance()->firstRevivingHero(hero))
                tipOnly(*tips, id, hero);
            else
                markOnly(*tips, id);
        } else if (building.kind == kKing) {
            // At lobby level 3, a level 1 king shows the mark even with no diamonds; at any other
            // level it needs 200 or more.
            const bool show =
                state->lobbyLevel() >= kKingMarkLobbyLevel &&
                (building.level == 1 || state->record().diamonds() >= kGambleDiamonds);
            tips->setStateMark(static_cast<int>(id), show);
        }
    }
}

// Gives stock divided by capacity, and 0 for a negative id, an unknown building or one at level 0.
float GameView::storageFillRatio(int32_t buildingId) const {
    if (buildingId < 0) return 0.0f;
    const s_building_info* building =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(buildingId));
    if (!building || building->level == 0) return 0.0f;
    int64_t stock = 0;
    switch (building->kind) {
        case PlayerState::kLobby: stock = building->meat; break;
        case PlayerState::kGoldStorage: stock = building->gold; break;
        case PlayerState::kWoodStorage: stock = building->wood; break;
        case PlayerState::kGoldMine:
        case PlayerState::kLoggingCamp:
            // Mines and logging camps take their stock from ResourceMgr's production figure, not
            // from a field of the building as the storages do.
            stock = ResourceMgr::instance()->producedAmount(buildingId, 0);
            break;
        default: break;
    }
    const int32_t capacity = BuildingData::instance()->maxReserve(building->kind, building->level);
    // A kind without capacity holds nothing to show.
    if (capacity <= 0) return 0.0f;
    // The ratio is not clamped: 300 of 1200 gives 0.25, while 1500 of 1200 would give 1.25.
    return static_cast<float>(stock) / static_cast<float>(capacity);
}

float GameView::animalMeatRatio(int32_t animalId) const {
    const tagAnimal* animal = PlayerState::instance()->findAnimal(animalId);
    if (!animal) return 0.0f;
    const AnimalInfo* row = AnimalData::instance()->find(animal->kind);
    // Without a table row the capacity counts as 1, which keeps the division below defined.
    const int32_t capacity = row ? row->max_reserve : 1;
    if (capacity <= 0) return 0.0f;
    const int64_t produced = ResourceMgr::instance()->producedAmount(animalId, 1);
    // Adds what was produced to the part of the maximum that the animal's own capacity field
    // leaves over. With a maximum of 100, a field of 60 and 10 produced, this is (10 + 100 - 60) /
    // 100 = 0.5. The 64-bit operands keep the sum from overflowing before the conversion to float.
    return static_cast<float>(produced + capacity - static_cast<int64_t>(animal->capacity)) /
           static_cast<float>(capacity);
}
