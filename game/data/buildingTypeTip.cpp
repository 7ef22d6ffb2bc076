/*
 * Picks a string table key by building type and returns the text under it; a type without a key
 * returns early, so the table is never asked for a null key.
 */
#include "game/data/buildingTypeTip.h"

#include "game/data/StringTable.h"

std::string buildingTypeTip(int buildingType) {
    const char* key = nullptr;
    switch (buildingType) {
        case 1:
        case 3:
        case 6:
        case 10: key = "tips_func_full"; break;
        case 9: key = "tips_func_armory"; break;
        case 13: key = "tips_func_privates_research"; break;
        case 16: key = "tips_func_altar"; break;
        default: return std::string();
    }
    return StringTable::shared().get(key);
}
