/*
 * Converts a battle summary between its fixed byte layout in a message and the struct. read and
 * write use the same offsets: single figures first, then a block of soldier slots, then a block of
 * hero slots. A field moved in one must be moved in the other. Reading pulls the two counts and
 * the end tick into range, while writing puts out the fields as they stand.
 */
#include "game/data/BattleRecordSummary.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

// The soldier block runs from 96 to 2096, room for 100 slots of 20 bytes. A soldier slot is five
// i32 fields, a hero slot eleven.
constexpr size_t kSoldiersAt = 96;
constexpr size_t kSoldierBytes = 20;
constexpr size_t kHeroesAt = 2096;
constexpr size_t kHeroBytes = 44;

// A value out of range is moved to the nearer end and logged, and the record is still accepted: -1
// becomes 0.
int32_t clamped(const char* what, int32_t value, int32_t most) {
    const int32_t kept = std::clamp(value, 0, most);
    if (kept != value) CCLog("BattleRecordSummary: %s %d kept within 0..%d", what, value, most);
    return kept;
}

}  // namespace

bool BattleRecordSummary::read(const NetReader& reader, size_t offset) {
    // This one test covers the whole summary, so the results of the reads below are not looked at.
    // The fields go into a local copy, and a false return leaves the object as it was.
    if (!reader.holds(offset, kBytes)) return false;
    BattleRecordSummary s;
    uint32_t battleTime = 0;
    const auto i32 = [&](size_t at, int32_t& out) { reader.i32At(offset + at, out); };
    reader.u32At(offset, s.opponentId);
    reader.textAt(offset + 4, kNameBytes, s.name);
    i32(36, s.gold);
    i32(40, s.wood);
    i32(44, s.meat);
    i32(48, s.stars);
    i32(52, s.percent);
    i32(56, s.prestige);
    i32(60, s.opponentPrestige);
    reader.u32At(offset + 64, battleTime);
    s.time = tagDWORDTime::fromValue(battleTime);
    i32(68, s.soldierCount);
    i32(72, s.heroCount);
    i32(76, s.win);
    i32(80, s.endTick);
    i32(84, s.revenged);
    i32(88, s.battleKind);
    i32(92, s.groundSkin);
    s.soldierCount = clamped("soldier count", s.soldierCount, kMaxSoldiers);
    s.heroCount = clamped("hero count", s.heroCount, kMaxHeroes);
    s.endTick = clamped("end tick", s.endTick, kMaxEndTick);
    // Every slot is read, whatever soldierCount says, so slots past the count keep their bytes for
    // write.
    for (size_t i = 0; i < s.soldiers.size(); ++i) {
        RecordedSoldierDeploy& d = s.soldiers[i];
        const size_t at = kSoldiersAt + i * kSoldierBytes;
        i32(at, d.type);
        i32(at + 4, d.x);
        i32(at + 8, d.y);
        i32(at + 12, d.tick);
        i32(at + 16, d.level);
    }
    for (size_t i = 0; i < s.heroes.size(); ++i) {
        RecordedHeroDeploy& d = s.heroes[i];
        const size_t at = kHeroesAt + i * kHeroBytes;
        i32(at, d.type);
        i32(at + 4, d.x);
        i32(at + 8, d.y);
        i32(at + 12, d.tick);
        i32(at + 16, d.defender);
        i32(at + 20, d.quality);
        i32(at + 24, d.level);
        i32(at + 28, d.elite);
        i32(at + 32, d.buffId);
        i32(at + 36, d.damagePercent);
        i32(at + 40, d.hpPercent);
    }
    *this = std::move(s);
    return true;
}

void BattleRecordSummary::write(NetWriter& writer, size_t offset) const {
    writer.u32At(offset, opponentId);
    writer.fieldAt(offset + 4, kNameBytes, name);
    // The array order is the byte order: gold at 36, opponentPrestige at 36 + 4 * 6 = 60. The time
    // at 64 is unsigned and splits the figures into two runs.
    const int32_t figures[] = {gold, wood, meat, stars, percent, prestige, opponentPrestige};
    for (size_t i = 0; i < std::size(figures); ++i) writer.i32At(offset + 36 + 4 * i, figures[i]);
    writer.u32At(offset + 64, time.value());
    // The second run starts at 68 and ends with groundSkin at 92, right before the soldiers.
    const int32_t tail[] = {soldierCount, heroCount,  win,       endTick,
                            revenged,     battleKind, groundSkin};
    for (size_t i = 0; i < std::size(tail); ++i) writer.i32At(offset + 68 + 4 * i, tail[i]);
    for (size_t i = 0; i < soldiers.size(); ++i) {
        const RecordedSoldierDeploy& d = soldiers[i];
        // The fields must keep the order read uses: the tick of soldier 1 lands at 96 + 20 + 12 =
        // 128.
        const int32_t fields[] = {d.type, d.x, d.y, d.tick, d.level};
        for (size_t f = 0; f < std::size(fields); ++f)
            writer.i32At(offset + kSoldiersAt + i * kSoldierBytes + 4 * f, fields[f]);
    }
    for (size_t i = 0; i < heroes.size(); ++i) {
        const RecordedHeroDeploy& d = heroes[i];
        // The same holds here: hpPercent of hero 0 is field 10, at 2096 + 40 = 2136.
        const int32_t fields[] = {d.type,     d.x,     d.y,     d.tick,   d.defender,
                                  d.quality,  d.level, d.elite, d.buffId, d.damagePercent,
                                  d.hpPercent};
        for (size_t f = 0; f < std::size(fields); ++f)
            writer.i32At(offset + kHeroesAt + i * kHeroBytes + 4 * f, fields[f]);
    }
}
