// The tutorial's combat test inside the village, and the helpers around the animals' units.
#include "engine/core/CCTrap.h"
#include "game/data/CombatUnitData.h"
#include "game/data/PlayerState.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"

namespace {

// The side of the units the combat test sends against the village.
constexpr int32_t kAttackingTeam = 1;

}  // namespace

void GameView::startCombatTest(int32_t infoId, int32_t count, cc_engine::cc_point<int32_t> point) {
    // A new test needs all three lists empty, since endCombatTest decides by list which units to
    // remove and which to leave standing.
    if (m_world.map().battle_active() || !m_combatTestUnits.empty() || !m_combatTestAdded.empty() ||
        !m_combatTestAddedLater.empty())
        CC_TRAP("a combat test was started while one runs");
    m_world.set_battle_active(true);
    // A count of 0 creates nothing, yet the battle is active all the same and endCombatTest still
    // has to follow.
    for (int32_t i = 0; i < count; ++i) {
        cc_engine::cc_unit* unit = m_world.create_unit(kAttackingTeam, infoId, point);
        if (!unit) CC_TRAP("a combat test's unit has no record or no place");
        m_combatTestUnits.push_back(unit->id());
    }
}

void GameView::endCombatTest() {
    if (!m_world.map().battle_active()) CC_TRAP("a combat test was ended while none runs");
    m_world.set_battle_active(false);
    // Units that have already left the world give null from unitOfId and are skipped.
    for (const std::vector<int32_t>* list : {&m_combatTestUnits, &m_combatTestAdded})
        for (int32_t id : *list)
            if (cc_engine::cc_unit* unit = unitOfId(id)) m_world.remove_unit(unit);
    // Units of this list are not removed here; those still in the world only get state flag 1.
    for (int32_t id : m_combatTestAddedLater)
        if (cc_engine::cc_unit* unit = unitOfId(id)) unit->set_state_flag(1);
    // A list left filled would make the next startCombatTest trap.
    m_combatTestUnits.clear();
    m_combatTestAdded.clear();
    m_combatTestAddedLater.clear();
}

void GameView::removeAnimalUnit(int32_t animalId) {
    m_tipsManager->hideInfoPanel();
    cc_engine::cc_unit* unit = unitOfAnimal(animalId);
    if (!unit) return;
    if (unit == m_selected) deselect();
    // The registry entry goes while the unit can still be asked for its id; the world removes the
    // unit last.
    m_animalUnits.eraseUnit(unit->id());
    m_world.remove_animal_or_unit(unit);
}

// Looks for a cell near the animal's present unit where its body record fits. The index is written
// only when the answer is true; no unit or no free spot gives false.
bool GameView::animalBodyCell(int32_t animalId, int32_t& index) {
    const int32_t unitId = m_animalUnits.unitOf(animalId);
    if (unitId < 0) return false;
    const cc_engine::cc_unit* unit = unitOfId(unitId);
    if (!unit) CC_TRAP("an animal's unit left the world without leaving the registry");
    const tagAnimal* animal = PlayerState::instance()->findAnimal(animalId);
    if (!animal) CC_TRAP("an animal with a unit has no record");
    const int32_t info = CombatUnitData::instance()->animalBodyUnitId(animal->kind);
    cc_engine::cc_point<int32_t> cell;
    if (!m_world.find_spot_near_unit(*unit, info, cell)) return false;
    index = cellIndex(cell);
    return true;
}
