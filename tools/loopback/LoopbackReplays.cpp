/*
 * Encodes kept battles, and the villages they were fought in, as server messages. A summary is a
 * fixed-size record with room for a set number of deployments, while a village is spliced together
 * from three lists that are already encoded. Both builders work out the full size first and then
 * write at absolute offsets, so the size sums and the offsets must change together.
 */
#include "tools/loopback/LoopbackReplays.h"

#include <algorithm>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

// The layout has no gap: 96 + 100 * 20 = 2096, where the heroes start, and 2096 + 10 * 44 = 2536.
constexpr size_t kSummaryBytes = 2536;
constexpr size_t kReplaysNameBytes = 32;
constexpr size_t kMaxSoldiers = 100, kSoldiersAt = 96, kSoldierBytes = 20;
constexpr size_t kMaxHeroes = 10, kHeroesAt = 2096, kReplaysHeroBytes = 44;

void writeSummary(NetWriter& w, size_t at, const LoopbackSummary& s) {
    // The clamped counts are also the ones written at 68 and 72, so 120 soldiers are told as 100
    // and the last 20 are dropped.
    const size_t soldiers = std::min(s.soldiers.size(), kMaxSoldiers);
    const size_t heroes = std::min(s.heroes.size(), kMaxHeroes);
    w.u32At(at, s.opponentId);
    w.textAt(at + 4, kReplaysNameBytes, s.name);
    // The order here is the order in the message: gold lands at 36 and opponentPrestige at 60,
    // just before the time at 64.
    const int32_t figures[] = {
        s.gold, s.wood, s.meat, s.stars, s.percent, s.prestige, s.opponentPrestige};
    for (size_t f = 0; f < std::size(figures); ++f) w.i32At(at + 36 + 4 * f, figures[f]);
    w.u32At(at + 64, s.time);
    w.i32At(at + 68, static_cast<int32_t>(soldiers));
    w.i32At(at + 72, static_cast<int32_t>(heroes));
    w.i32At(at + 76, s.won ? 1 : 0);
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
            w.i32At(at + kHeroesAt + i * kReplaysHeroBytes + 4 * f, fields[f]);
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

Bytes villageBuildMessage(const char* name, const Bytes& buildings, const Bytes& plants,
                          const Bytes& animals) {
    constexpr size_t kListCount = 8, kListRecords = 12, kBuildRecords = 20;
    const Bytes* lists[] = {&buildings, &plants, &animals};
    size_t size = kBuildRecords;
    // Taking off at most the list's own size keeps the unsigned sum from wrapping: a 30-byte list
    // adds 18, a 5-byte one adds 0.
    for (const Bytes* list : lists) size += list->size() - std::min(list->size(), kListRecords);
    NetWriter answer(name, static_cast<uint32_t>(size));
    size_t at = kBuildRecords;
    for (size_t i = 0; i < 3; ++i) {
        const Bytes& list = *lists[i];
        if (list.size() < kListRecords) continue;
        uint32_t count = 0;
        NetReader(list.data(), list.size()).u32At(kListCount, count);
        answer.u32At(kListCount + 4 * i, count);
        // The position runs on from list to list, and the records are copied as plain bytes, so
        // their sizes may differ between lists.
        for (size_t b = kListRecords; b < list.size(); ++b) answer.u8At(at++, list[b]);
    }
    return answer.bytes();
}
