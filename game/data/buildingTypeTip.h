#pragma once
#include <string>

// The tip of what a building of the type is for, from the string table: "tips_func_full" for
// types 1, 3, 6 and 10, "tips_func_armory" for 9, "tips_func_privates_research" for 13,
// "tips_func_altar" for 16; the empty text for every other type.
std::string buildingTypeTip(int buildingType);
