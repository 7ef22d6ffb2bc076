/*
 * Builds the whole archive in memory and touches the file only when that succeeded, so a record
 * that cannot be serialised leaves an earlier file as it was.
 */
#include "game/battle/writeBattleRecord.h"

#include <sstream>

#include "engine/core/CCCommon.h"
#include "engine/core/writePrivateFile.h"
#include "game/data/BattleRecord.h"

bool writeBattleRecord(const std::string& path, const BattleRecord& record) {
    std::ostringstream text;
    if (saveBattleRecord(text, record)) {
        const std::string bytes = text.str();
        if (writePrivateFile(path, bytes.data(), bytes.size())) return true;
    }
    CCLog("writeBattleRecord: the battle record %s was not written", path.c_str());
    return false;
}
