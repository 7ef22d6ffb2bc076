#include "game/battle/writeBattleRecord.h"

#include <fstream>

#include "engine/core/CCCommon.h"
#include "game/data/BattleRecord.h"

void writeBattleRecord(const std::string& path, const BattleRecord& record) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out || !saveBattleRecord(out, record))
        CCLog("writeBattleRecord: %s cannot be written", path.c_str());
}
