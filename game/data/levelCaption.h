#pragma once
#include <cstdint>
#include <string>

#include "game/data/StringTable.h"

// "Level 5" in the game's language: the string table's "level_title" and the figure, the word
// Level where the table has none (not loaded yet, or unreadable).
inline std::string levelCaption(int32_t level) {
    const char* title = StringTable::shared().find("level_title");
    return std::string(title ? title : "Level") + " " + std::to_string(level);
}
