#include "tools/loopback/LoopbackVisit.h"

#include <cstddef>
#include <iterator>

#include "game/foundation/NetWriter.h"

namespace {

// The reply: a fixed part of 72 bytes, then the five arrays back to back.
constexpr size_t kVisitNameOffset = 12;
constexpr size_t kVisitNameBytes = 32;
constexpr size_t kFigureOffset = 44;
constexpr size_t kVisitLevelOffset = 48;
constexpr size_t kCountsOffset = 52;
constexpr size_t kFixedBytes = 72;
constexpr size_t kVisitBuildingBytes = 50;
constexpr size_t kVisitHeroBytes = 42;
constexpr size_t kVisitPlantBytes = 24;
constexpr size_t kVisitAnimalBytes = 28;

constexpr uint32_t kAchievementFigure = 42;

// Cells of the 44 x 44 building grid: x + y * 44.
constexpr uint32_t cell(uint32_t x, uint32_t y) {
    return x + y * 44;
}

struct Building {
    uint32_t id;
    int16_t kind, level;
    uint32_t cell;
    uint32_t wood, gold, meat;
    int32_t worker;  // a workshop's target or a target's workshop, -1 when none
    bool upgrading;
};
// The one upgrade under way began then: 1 June 2013, 11:00.
constexpr uint32_t kUpgradeStart = (13u << 26) | (6u << 22) | (1u << 17) | (11u << 12);
// The job that links a workshop with the building it works on.
constexpr int16_t kVisitBuildingJob = 1;
// The neighbour's village: the lobby in the middle, gold and wood each side (the lumber storage
// growing a level, the workshop's worker at it), two barracks and the soldier camp around, and
// a fence of walls behind.
const Building kBuildings[] = {
    {1, 1, 2, cell(20, 20), 0, 0, 900, -1, false}, {2, 11, 1, cell(25, 20), 0, 0, 0, 6, false},
    {3, 2, 1, cell(15, 20), 0, 300, 0, -1, false}, {4, 3, 2, cell(15, 15), 0, 1500, 0, -1, false},
    {5, 5, 1, cell(25, 25), 300, 0, 0, -1, false}, {6, 6, 2, cell(20, 25), 1500, 0, 0, 2, true},
    {7, 9, 3, cell(15, 25), 0, 0, 0, -1, false},   {8, 9, 3, cell(25, 15), 0, 0, 0, -1, false},
    {9, 10, 1, cell(20, 15), 0, 0, 0, -1, false},  {10, 8, 1, cell(19, 30), 0, 0, 0, -1, false},
    {11, 8, 1, cell(20, 30), 0, 0, 0, -1, false},  {12, 8, 1, cell(21, 30), 0, 0, 0, -1, false},
    {13, 8, 1, cell(22, 30), 0, 0, 0, -1, false},
};
struct Hero {
    int16_t type, quality, star;
    int32_t post;
    int16_t assignment;
    int32_t skill;  // -1 none
};
// One hero guards a barrack under an aura of the pack's global buff table (1, on hit points),
// the other wanders.
const Hero kHeroes[] = {{12, 2, 3, 7, 1, 1}, {11, 1, 2, -1, 0, -1}};
// The one kind of building a hero guards here, the barracks: 3 x 3 cells of 50 world units in
// the sample pack.
constexpr int16_t kBarrackKind = 9;
constexpr int32_t kBarrackCells = 3;
constexpr int32_t kCellUnits = 50;
constexpr uint32_t kGridSize = 44;
struct Plant {
    int16_t id, kind;
    int32_t cell;
};
const Plant kPlants[] = {{1, 4, static_cast<int32_t>(cell(10, 10))},
                         {2, 5, static_cast<int32_t>(cell(30, 10))},
                         {3, 8, static_cast<int32_t>(cell(10, 32))}};
struct Animal {
    int16_t id, kind;
    int32_t cell;
};
const Animal kAnimals[] = {{1, 1, static_cast<int32_t>(cell(33, 33))}};

}  // namespace

size_t neighbourCount(NeighbourRecords kind) {
    switch (kind) {
        case NeighbourRecords::Buildings: return std::size(kBuildings);
        case NeighbourRecords::Heroes: return std::size(kHeroes);
        case NeighbourRecords::Plants: return std::size(kPlants);
        case NeighbourRecords::Animals: return std::size(kAnimals);
    }
    return 0;
}

size_t writeNeighbourRecords(NeighbourRecords kind, NetWriter& reply, size_t at, uint32_t ownerId) {
    switch (kind) {
        case NeighbourRecords::Buildings:
            for (const Building& b : kBuildings) {
                reply.u32At(at, b.id);
                reply.u32At(at + 4, ownerId);
                reply.i16At(at + 8, b.kind);
                reply.i16At(at + 10, b.level);
                reply.u32At(at + 12, b.cell);
                reply.u32At(at + 16, b.upgrading ? kUpgradeStart : 0);
                reply.u32At(at + 24, b.wood);
                reply.u32At(at + 28, b.gold);
                reply.u32At(at + 32, b.meat);
                reply.i32At(at + 42, b.worker);
                reply.i16At(at + 46, b.worker >= 0 ? kVisitBuildingJob : 0);
                at += kVisitBuildingBytes;
            }
            break;
        case NeighbourRecords::Heroes:
            for (const Hero& h : kHeroes) {
                reply.i16At(at, h.type);
                reply.i16At(at + 2, h.quality);
                reply.i16At(at + 4, h.star);
                reply.i32At(at + 10, h.post);
                reply.i16At(at + 14, h.assignment);
                reply.i32At(at + 28, h.skill);
                reply.i16At(at + 36, 4);  // full energy
                at += kVisitHeroBytes;
            }
            break;
        case NeighbourRecords::Plants:
            for (const Plant& p : kPlants) {
                reply.u32At(at, ownerId);
                reply.i16At(at + 4, p.id);
                reply.i16At(at + 6, p.kind);
                reply.i32At(at + 8, p.cell);
                reply.i32At(at + 12, 1);   // standing
                reply.i32At(at + 20, -1);  // no worker
                at += kVisitPlantBytes;
            }
            break;
        case NeighbourRecords::Animals:
            for (const Animal& a : kAnimals) {
                reply.u32At(at, ownerId);
                reply.i16At(at + 4, a.id);
                reply.i16At(at + 6, a.kind);
                reply.u32At(at + 8, 200);  // meat
                reply.i32At(at + 12, a.cell);
                reply.i32At(at + 20, -1);  // no worker
                at += kVisitAnimalBytes;
            }
            break;
    }
    return at;
}

std::vector<NeighbourDefender> neighbourDefenders() {
    std::vector<NeighbourDefender> list;
    for (const Hero& h : kHeroes) {
        if (h.assignment != 1) continue;
        for (const Building& b : kBuildings)
            if (static_cast<int32_t>(b.id) == h.post && b.kind == kBarrackKind) {
                const int32_t half = kBarrackCells * kCellUnits / 2;
                list.push_back({h.type, h.quality, h.star, h.skill,
                                static_cast<int32_t>(b.cell % kGridSize) * kCellUnits + half,
                                static_cast<int32_t>(b.cell / kGridSize) * kCellUnits + half});
            }
    }
    return list;
}

std::vector<NeighbourHero> neighbourHeroes() {
    std::vector<NeighbourHero> list;
    for (const Hero& h : kHeroes) list.push_back({h.type, h.quality, h.star, h.skill});
    return list;
}

std::vector<Bytes> loopbackVisit(uint32_t askedId, uint32_t playerId) {
    if (askedId == playerId) return {};
    const size_t buildings = neighbourCount(NeighbourRecords::Buildings),
                 heroes = neighbourCount(NeighbourRecords::Heroes),
                 plants = neighbourCount(NeighbourRecords::Plants),
                 animals = neighbourCount(NeighbourRecords::Animals);
    const size_t size = kFixedBytes + buildings * kVisitBuildingBytes + heroes * kVisitHeroBytes +
                        plants * kVisitPlantBytes + animals * kVisitAnimalBytes;
    NetWriter reply("NET_SIS_visit_other_player", static_cast<uint32_t>(size));
    reply.textAt(kVisitNameOffset, kVisitNameBytes, kNeighbourName);
    reply.u32At(kFigureOffset, kAchievementFigure);
    reply.u32At(kVisitLevelOffset, kNeighbourLevel);
    const size_t counts[] = {buildings, 0, heroes, plants, animals};
    for (size_t i = 0; i < std::size(counts); ++i)
        reply.i32At(kCountsOffset + 4 * i, static_cast<int32_t>(counts[i]));
    size_t at = kFixedBytes;
    for (NeighbourRecords kind : {NeighbourRecords::Buildings, NeighbourRecords::Heroes,
                                  NeighbourRecords::Plants, NeighbourRecords::Animals})
        at = writeNeighbourRecords(kind, reply, at, askedId);
    return {reply.bytes()};
}
