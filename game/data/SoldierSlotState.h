#pragma once
#include <cstdint>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"

// How many soldier types the barracks have unlocked and how many soldiers the village's camps
// hold: computed when the building list arrives, kept up to date as barracks and camps are
// upgraded (each change posts SoldiersChangedEvent). Main thread only.
class SoldierSlotState : public f_singleton<SoldierSlotState, static_instance_policy>,
                         public ClientStateHolder {
public:
    SoldierSlotState();
    ~SoldierSlotState();

    // Soldier types 0 to count - 1 are unlocked: the highest barrack level.
    void set(int32_t unlockedCount, int32_t capacity) {
        m_unlockedCount = unlockedCount;
        m_capacity = capacity;
        m_valid = true;
    }
    // Back to the state before the village data arrived.
    void reset() override {
        m_unlockedCount = 0;
        m_capacity = 0;
        m_valid = false;
    }
    int32_t unlockedCount() const { return m_unlockedCount; }
    int32_t capacity() const { return m_capacity; }
    bool valid() const { return m_valid; }

private:
    // A camp's upgrade recomputes the capacity; a barrack's can only raise the unlocked count.
    void onBuildingUpgraded(const GameEvent& event);

    int32_t m_unlockedCount = 0;
    int32_t m_capacity = 0;
    bool m_valid = false;
};
