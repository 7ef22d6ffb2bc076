#pragma once
#include <string>

// The unit words of a duration text, in the game's language; the letters are the defaults.
struct DurationUnits {
    std::string day = "d";
    std::string hour = "h";
    std::string minute = "m";
    std::string second = "s";
};

// The duration text of TextFormat.h's formatDuration, in the given unit words: a blank follows
// each unit but the seconds'.
std::string formatDuration(int seconds, const DurationUnits& units);
