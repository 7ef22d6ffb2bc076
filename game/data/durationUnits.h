#pragma once
#include "game/data/StringTable.h"
#include "game/foundation/DurationUnits.h"

// The unit words of the duration texts in the game's language, as the string table read them
// when it loaded (StringTable::durationUnits): a language switch, which reloads the table, brings
// its own words.
inline const DurationUnits& durationUnits() {
    return StringTable::shared().durationUnits();
}
