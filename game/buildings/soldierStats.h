#pragma once
#include <cstdint>

// The combat figures of a soldier type at a research level, from its unit record; 0 when the
// type has no unit at that level or the unit has no record.
int32_t soldierDamage(int32_t type, int32_t level);
int32_t soldierMaxHp(int32_t type, int32_t level);
// The training cost of one soldier of the type at the level; 0 where the table has none.
int32_t soldierTrainingCost(int32_t type, int32_t level);

class CCLabelTTF;
struct SoldierInfo;

// The text labels of a soldier's traits; a null label is passed over.
struct SoldierTraitLabels {
    CCLabelTTF* target;        // "target_type_desc%d" of its target type
    CCLabelTTF* damage;        // "dmg_type_desc%d" of its damage type
    CCLabelTTF* weight;        // housing space
    CCLabelTTF* trainingTime;  // the training time of the given level
    CCLabelTTF* speed;
};
void showSoldierTraits(const SoldierInfo& row, int32_t trainingLevel,
                       const SoldierTraitLabels& labels);
