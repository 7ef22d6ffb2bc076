/*
 * Listens for building upgrades as long as it lives and refreshes the soldier capacity or the
 * unlocked count from PlayerState. The building's kind picks which value changes; other kinds and
 * unknown buildings end without an event.
 */
#include "game/data/SoldierSlotState.h"

#include <algorithm>

#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

SoldierSlotState::SoldierSlotState() {
    GameEventBus::instance()->subscribe(BuildingUpgradedEvent::kId, this,
                                        &SoldierSlotState::onBuildingUpgraded);
}

SoldierSlotState::~SoldierSlotState() {
    GameEventBus::instance()->unsubscribe(BuildingUpgradedEvent::kId, this,
                                          &SoldierSlotState::onBuildingUpgraded);
}

void SoldierSlotState::onBuildingUpgraded(const GameEvent& event) {
    const auto& upgraded = static_cast<const BuildingUpgradedEvent&>(event);
    const PlayerState* state = PlayerState::instance();
    const s_building_info* building =
        state->findBuilding(static_cast<uint32_t>(upgraded.buildingId));
    if (building == nullptr) return;
    if (building->kind == PlayerState::kBarracks) {
        // Replaced by a fresh total, so it may also go down.
        m_capacity = state->soldierCapacity();
    } else if (building->kind == PlayerState::kArmory) {
        // The maximum starts from the present count, which therefore never drops: at 5, buildings
        // of levels 3 and 4 leave it at 5.
        for (const auto& entry : state->buildings())
            if (entry.second.kind == PlayerState::kArmory)
                m_unlockedCount = std::max<int32_t>(m_unlockedCount, entry.second.level);
    } else {
        return;
    }
    // Posted last, so listeners read the new values; it goes out even when the number came out the
    // same.
    GameEventBus::instance()->post(SoldiersChangedEvent());
}
