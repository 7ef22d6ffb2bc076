#pragma once
#include <string>

struct BattleRecord;

// Writes the record as the one object of a text archive over the file at the path, user-only
// (0600), replacing it whole; a record that cannot be written (an unwritable or full directory)
// is logged and the battle goes on without it. Whether it was written.
bool writeBattleRecord(const std::string& path, const BattleRecord& record);
