/*
 * Answers a copy, so callers hold no pointer into the table.
 */
#include "game/data/nativeBoxText.h"

#include "game/data/StringTable.h"

std::string nativeBoxText(const char* key, const char* english) {
    const char* text = StringTable::shared().find(key);
    return text ? text : english;
}
