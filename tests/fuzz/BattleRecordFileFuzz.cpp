// Any bytes as a battle record file, read as a replay reads it. A record that reads is written
// back and read again, and the two reads must agree: the second writes exactly the text of the
// first. No length inside may be trusted (a few bytes may name a list or a name of gigabytes),
// and nothing read may be written in a form that reads back otherwise.
#include <cstdint>
#include <sstream>
#include <string>

#include "game/data/BattleRecord.h"

namespace {

std::string written(const BattleRecord& record) {
    std::ostringstream out;
    if (!saveBattleRecord(out, record)) __builtin_trap();
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    BattleRecord first;
    if (!loadBattleRecord(file, first)) return 0;
    const std::string text = written(first);
    std::istringstream again(text);
    BattleRecord second;
    if (!loadBattleRecord(again, second)) __builtin_trap();
    if (written(second) != text) __builtin_trap();
    return 0;
}
