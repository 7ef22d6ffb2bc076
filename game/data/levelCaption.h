#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/data/StringTable.h"

// "Level 5" in the game's language: the string table's "level_title" and the figure, the word
// Level where the table has none (not loaded yet, or unreadable).
inline std::string levelCaption(int32_t level) {
    const char* title = StringTable::shared().find("level_title");
    return std::string(title ? title : "Level") + " " + std::to_string(level);
}

// The caption of a building's level, on the map's tag over it and in its menu's title: its own
// level, and for a building still under construction (level 0) the first, the one being built.
inline std::string buildingLevelCaption(int32_t level) {
    return levelCaption(std::max<int32_t>(1, level));
}
