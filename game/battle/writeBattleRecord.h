#pragma once
#include <string>

struct BattleRecord;

// Writes the record as the one object of a text archive to the path, replacing the file; a file
// that cannot be written is logged and the battle goes on without it.
void writeBattleRecord(const std::string& path, const BattleRecord& record);
