#pragma once
#include <initializer_list>
#include <utility>

#include "game/data/StringTable.h"
#include "game/foundation/DurationUnits.h"

// The unit words of the duration texts in the game's language: the string table's
// "time_unit_day", "time_unit_hour", "time_unit_minute" and "time_unit_second", each the letter
// d, h, m or s where the table has none (not loaded yet, or unreadable).
inline DurationUnits durationUnits() {
    DurationUnits units;
    for (auto [key, unit] : {std::make_pair("time_unit_day", &units.day),
                             std::make_pair("time_unit_hour", &units.hour),
                             std::make_pair("time_unit_minute", &units.minute),
                             std::make_pair("time_unit_second", &units.second)})
        if (const char* word = StringTable::shared().find(key)) *unit = word;
    return units;
}
