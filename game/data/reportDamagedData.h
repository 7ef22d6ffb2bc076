#pragma once
#include <string>

// Tells the player that a file of the game's data is missing or damaged: a log line naming the
// file and what comes of it, and, while the file utilities' failure boxes are on, a message box
// saying the data is damaged followed by the consequence.
void reportDamagedData(const std::string& path, const char* consequence);
