#include "tools/loopback/LoopbackReplays.h"

#include <algorithm>

#include "game/foundation/NetWriter.h"

namespace {

constexpr size_t kSummaryBytes = 2536;
constexpr size_t kNameBytes = 32;
constexpr size_t kMaxSoldiers = 100, kSoldiersAt = 96, kSoldierBytes = 20;
constexpr size_t kMaxHeroes = 10, kHeroesAt = 2096, kHeroBytes = 44;

void writeSummary(NetWriter& w, size_t at, const LoopbackSummary& s) {
    const size_t soldiers = std::min(s.soldiers.size(), kMaxSoldiers);
    const size_t heroes = std::min(s.heroes.size(), kMaxHeroes);
    w.u32At(at, s.opponentId);
    w.textAt(at + 4, kNameBytes, s.name);
    w.u32At(at + 64, s.time);
    w.i32At(at + 68, static_cast<int32_t>(soldiers));
    w.i32At(at + 72, static_cast<int32_t>(heroes));
    w.i32At(at + 80, s.endTick);
    for (size_t i = 0; i < soldiers; ++i) {
        const LoopbackSummary::Soldier& d = s.soldiers[i];
        const int32_t fields[] = {d.type, d.x, d.y, d.tick, d.level};
        for (size_t f = 0; f < std::size(fields); ++f)
            w.i32At(at + kSoldiersAt + i * kSoldierBytes + 4 * f, fields[f]);
    }
    for (size_t i = 0; i < heroes; ++i) {
        const LoopbackSummary::Hero& d = s.heroes[i];
        const int32_t fields[] = {d.type,     d.x,     d.y,     d.tick,   d.defender,
                                  d.quality,  d.level, d.elite, d.buffId, d.damagePercent,
                                  d.hpPercent};
        for (size_t f = 0; f < std::size(fields); ++f)
            w.i32At(at + kHeroesAt + i * kHeroBytes + 4 * f, fields[f]);
    }
}

}  // namespace

Bytes summariesMessage(const char* name, const std::vector<LoopbackSummary>& summaries) {
    NetWriter message(name, static_cast<uint32_t>(12 + kSummaryBytes * summaries.size()));
    message.i32At(8, static_cast<int32_t>(summaries.size()));
    for (size_t i = 0; i < summaries.size(); ++i)
        writeSummary(message, 12 + i * kSummaryBytes, summaries[i]);
    return message.bytes();
}
