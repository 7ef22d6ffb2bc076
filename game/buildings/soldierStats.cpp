/*
 * Looks up a soldier's figures and writes its traits into labels. Damage and hit points go from
 * type and level to a unit id and from there to the unit's record, while the training cost comes
 * from Cost and the training time from SoldierData.
 */
#include "game/buildings/soldierStats.h"

#include <string>

#include "engine/nodes/CCLabelTTF.h"
#include "game/data/CombatUnitData.h"
#include "game/data/Cost.h"
#include "game/data/SoldierData.h"
#include "game/data/StringTable.h"
#include "game/ui/UIHelpers.h"

namespace {

// The id -1 stands for no unit at that type and level. The result can be null, so callers test it
// before reading a field.
const UnitInfoEntry* soldierUnit(int32_t type, int32_t level) {
    const CombatUnitData* units = CombatUnitData::instance();
    const int32_t id = units->soldierUnitId(type, level);
    return id == -1 ? nullptr : units->unitInfo(id);
}

}  // namespace

int32_t soldierDamage(int32_t type, int32_t level) {
    const UnitInfoEntry* unit = soldierUnit(type, level);
    return unit ? unit->attack_damage : 0;
}

int32_t soldierMaxHp(int32_t type, int32_t level) {
    const UnitInfoEntry* unit = soldierUnit(type, level);
    return unit ? unit->hp_max : 0;
}

int32_t soldierTrainingCost(int32_t type, int32_t level) {
    return Cost::ofSoldier(type, level).amount;
}

namespace {

void setText(CCLabelTTF* label, const std::string& text) {
    if (label) label->setString(text.c_str());
}

// The string-table text of a key followed by a number.
std::string numberedText(const char* key, int32_t number) {
    // The key "dmg_type_desc" with the number 2 looks up "dmg_type_desc2".
    const std::string name = key + std::to_string(number);
    return StringTable::shared().get(name.c_str());
}

}  // namespace

void showSoldierTraits(const SoldierInfo& row, int32_t trainingLevel,
                       const SoldierTraitLabels& labels) {
    setText(labels.target, numberedText("target_type_desc", row.target_type));
    setText(labels.damage, numberedText("dmg_type_desc", row.damage_type));
    setText(labels.weight, std::to_string(row.weight));
    // The time follows the level passed in; the other traits come from the row alone.
    setText(labels.trainingTime, UIHelpers::formatDuration(
                                     SoldierData::instance()->createTime(row.type, trainingLevel)));
    setText(labels.speed, std::to_string(row.speed));
}
