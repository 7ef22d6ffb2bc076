#include "tools/loopback/LoopbackVisit.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "game/foundation/NetWriter.h"
#include "tools/loopback/LoopbackSocial.h"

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

// Cells of the 44 x 44 building grid: x + y * 44.
constexpr uint32_t cell(uint32_t x, uint32_t y) {
    return x + y * 44;
}
// The same cell as a ground item's or an animal's record gives it.
constexpr int32_t groundCell(uint32_t x, uint32_t y) {
    return static_cast<int32_t>(cell(x, y));
}

struct Building {
    uint32_t id;
    int16_t kind, level;
    uint32_t cell;
    uint32_t wood, gold, meat;
    int32_t worker;  // a workshop's target or a target's workshop, -1 when none
    bool upgrading;
};
// The one upgrade under way in a village began then: 1 June 2013, 11:00.
constexpr uint32_t kUpgradeStart = (13u << 26) | (6u << 22) | (1u << 17) | (11u << 12);
// The job that links a workshop with the building it works on.
constexpr int16_t kVisitBuildingJob = 1;
struct Hero {
    int16_t type, quality, star;
    int32_t post;
    int16_t assignment;
    int32_t skill;  // -1 none
};
struct Plant {
    int16_t id, kind;
    int32_t cell;
};
struct Animal {
    int16_t id, kind;
    int32_t cell;
};
constexpr int16_t kVisitLobbyKind = 1;

struct Village {
    int16_t level;
    uint32_t achievementFigure;
    std::vector<Building> buildings;
    std::vector<Hero> heroes;
    std::vector<Plant> plants;
    std::vector<Animal> animals;
};

// The neighbour's village: the lobby in the middle, gold and wood each side (the lumber storage
// growing a level, the workshop's worker at it), two barracks and the soldier camp around, and
// a fence of walls behind. One hero guards a barrack under an aura of the pack's global buff
// table (1, on hit points), the other wanders.
const Village kNeighbour = {
    static_cast<int16_t>(kNeighbourLevel),
    42,
    {
        {1, 1, 2, cell(20, 20), 0, 0, 900, -1, false},
        {2, 11, 1, cell(25, 20), 0, 0, 0, 6, false},
        {3, 2, 1, cell(15, 20), 0, 300, 0, -1, false},
        {4, 3, 2, cell(15, 15), 0, 1500, 0, -1, false},
        {5, 5, 1, cell(25, 25), 300, 0, 0, -1, false},
        {6, 6, 2, cell(20, 25), 1500, 0, 0, 2, true},
        {7, 9, 3, cell(15, 25), 0, 0, 0, -1, false},
        {8, 9, 3, cell(25, 15), 0, 0, 0, -1, false},
        {9, 10, 1, cell(20, 15), 0, 0, 0, -1, false},
        {10, 8, 1, cell(19, 30), 0, 0, 0, -1, false},
        {11, 8, 1, cell(20, 30), 0, 0, 0, -1, false},
        {12, 8, 1, cell(21, 30), 0, 0, 0, -1, false},
        {13, 8, 1, cell(22, 30), 0, 0, 0, -1, false},
    },
    {{12, 2, 3, 7, 1, 1}, {11, 1, 2, -1, 0, -1}},
    {{1, 4, groundCell(10, 10)}, {2, 5, groundCell(30, 10)}, {3, 8, groundCell(10, 32)}},
    {{1, 1, groundCell(33, 33)}},
};

// The villages of the players who can be the player's friends, each laid out its own way.
struct OwnVillage {
    uint32_t playerId;
    Village village;
};
const OwnVillage kOwnVillages[] = {
    // Bjorn's, a fort: the lobby between two guard towers, the gold behind it, his ranger
    // guarding the armory, a row of walls in front; a pine, dead wood and a boar outside.
    {501,
     {7,
      18,
      {
          {1, 1, 3, cell(20, 20), 0, 0, 1500, -1, false},
          {2, 11, 1, cell(25, 20), 0, 0, 0, -1, false},
          {3, 12, 2, cell(16, 16), 0, 0, 0, -1, false},
          {4, 12, 2, cell(25, 25), 0, 0, 0, -1, false},
          {5, 2, 2, cell(16, 20), 0, 400, 0, -1, false},
          {6, 3, 2, cell(16, 24), 0, 1800, 0, -1, false},
          {7, 9, 2, cell(20, 25), 0, 0, 0, -1, false},
          {8, 5, 1, cell(20, 16), 200, 0, 0, -1, false},
          {9, 8, 2, cell(15, 13), 0, 0, 0, -1, false},
          {10, 8, 2, cell(16, 13), 0, 0, 0, -1, false},
          {11, 8, 2, cell(17, 13), 0, 0, 0, -1, false},
          {12, 8, 2, cell(18, 13), 0, 0, 0, -1, false},
          {13, 8, 2, cell(19, 13), 0, 0, 0, -1, false},
          {14, 8, 2, cell(20, 13), 0, 0, 0, -1, false},
      },
      {{11, 2, 3, 7, 1, -1}, {10, 4, 2, -1, 0, -1}},
      {{1, 4, groundCell(10, 30)}, {2, 10, groundCell(32, 12)}},
      {{1, 2, groundCell(34, 30)}}}},
    // Freya's, a gold town: two mines and a storage growing a level (the workshop's worker at
    // it) round the lobby, the altar, the soldiers' camp and a lettered ornament; a mushroom, a
    // flower bed, berries and a hare outside, her guardian wandering.
    {502,
     {5,
      27,
      {
          {1, 1, 2, cell(18, 22), 0, 0, 800, -1, false},
          {2, 11, 1, cell(23, 26), 0, 0, 0, 4, false},
          {3, 2, 3, cell(14, 18), 0, 900, 0, -1, false},
          {4, 3, 2, cell(23, 18), 0, 2600, 0, 2, true},
          {5, 2, 2, cell(14, 22), 0, 600, 0, -1, false},
          {6, 16, 1, cell(18, 17), 0, 0, 0, -1, false},
          {7, 10, 1, cell(27, 22), 0, 0, 0, -1, false},
          {8, 100, 1, cell(23, 23), 0, 0, 0, -1, false},
      },
      {{12, 3, 1, -1, 0, -1}},
      {{1, 5, groundCell(10, 10)}, {2, 8, groundCell(12, 32)}, {3, 9, groundCell(32, 32)}},
      {{1, 1, groundCell(33, 12)}}}},
    // Ivar's, begun lately: the lobby, a workshop, a mine, a logging camp and an armory; a bush.
    {601,
     {2,
      3,
      {
          {1, 1, 1, cell(21, 21), 0, 0, 300, -1, false},
          {2, 11, 1, cell(26, 21), 0, 0, 0, -1, false},
          {3, 2, 1, cell(17, 21), 0, 100, 0, -1, false},
          {4, 5, 1, cell(21, 17), 100, 0, 0, -1, false},
          {5, 9, 1, cell(21, 26), 0, 0, 0, -1, false},
      },
      {{11, 1, 1, -1, 0, -1}},
      {{1, 1, groundCell(12, 12)}},
      {}}},
};

// The one kind of building a neighbour's hero guards, the barracks: 3 x 3 cells of 50 world
// units in the sample pack.
constexpr int16_t kBarrackKind = 9;
constexpr int32_t kBarrackCells = 3;
constexpr int32_t kCellUnits = 50;
constexpr uint32_t kGridSize = 44;

// The village the server shows for a visit of the id, and the name of its owner when it is his
// own (null for the neighbour's).
const Village& villageOf(uint32_t id, const loopbacksocial::Friend*& owner) {
    owner = nullptr;
    for (const OwnVillage& own : kOwnVillages) {
        if (own.playerId != id) continue;
        owner = loopbacksocial::samplePlayer(id);
        if (owner) return own.village;
    }
    return kNeighbour;
}

size_t recordCount(const Village& village, NeighbourRecords kind) {
    switch (kind) {
        case NeighbourRecords::Buildings: return village.buildings.size();
        case NeighbourRecords::Heroes: return village.heroes.size();
        case NeighbourRecords::Plants: return village.plants.size();
        case NeighbourRecords::Animals: return village.animals.size();
    }
    return 0;
}

size_t writeRecords(const Village& village, NeighbourRecords kind, NetWriter& reply, size_t at,
                    uint32_t ownerId) {
    switch (kind) {
        case NeighbourRecords::Buildings:
            for (const Building& b : village.buildings) {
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
            for (const Hero& h : village.heroes) {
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
            for (const Plant& p : village.plants) {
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
            for (const Animal& a : village.animals) {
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

}  // namespace

size_t neighbourCount(NeighbourRecords kind) {
    return recordCount(kNeighbour, kind);
}

size_t writeNeighbourRecords(NeighbourRecords kind, NetWriter& reply, size_t at, uint32_t ownerId) {
    return writeRecords(kNeighbour, kind, reply, at, ownerId);
}

std::vector<NeighbourDefender> neighbourDefenders() {
    std::vector<NeighbourDefender> list;
    for (const Hero& h : kNeighbour.heroes) {
        if (h.assignment != 1) continue;
        for (const Building& b : kNeighbour.buildings)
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
    for (const Hero& h : kNeighbour.heroes) list.push_back({h.type, h.quality, h.star, h.skill});
    return list;
}

VisitedPlayer visitedPlayer(uint32_t id) {
    const loopbacksocial::Friend* owner = nullptr;
    const Village& village = villageOf(id, owner);
    VisitedPlayer player;
    player.name = owner ? owner->name : kNeighbourName;
    player.portrait = static_cast<int16_t>(owner ? owner->heroType : village.heroes.front().type);
    player.level = village.level;
    player.achievementFigure = village.achievementFigure;
    player.heroCount = static_cast<int32_t>(village.heroes.size());
    for (const Hero& hero : village.heroes)
        player.maxHeroStar = std::max<int32_t>(player.maxHeroStar, hero.star);
    for (const Building& building : village.buildings)
        if (building.kind == kVisitLobbyKind) player.lobbyLevel = building.level;
    return player;
}

std::vector<Bytes> loopbackVisit(uint32_t askedId, uint32_t playerId) {
    if (askedId == playerId) return {};
    const loopbacksocial::Friend* owner = nullptr;
    const Village& village = villageOf(askedId, owner);
    const VisitedPlayer player = visitedPlayer(askedId);
    const NeighbourRecords kinds[] = {NeighbourRecords::Buildings, NeighbourRecords::Heroes,
                                      NeighbourRecords::Plants, NeighbourRecords::Animals};
    const size_t recordBytes[] = {kVisitBuildingBytes, kVisitHeroBytes, kVisitPlantBytes,
                                  kVisitAnimalBytes};
    size_t size = kFixedBytes;
    for (size_t k = 0; k < std::size(kinds); ++k)
        size += recordCount(village, kinds[k]) * recordBytes[k];
    NetWriter reply("NET_SIS_visit_other_player", static_cast<uint32_t>(size));
    reply.textAt(kVisitNameOffset, kVisitNameBytes, player.name);
    reply.u32At(kFigureOffset, player.achievementFigure);
    reply.u32At(kVisitLevelOffset, static_cast<uint32_t>(player.level));
    // The counts of the buildings, the loop items (none) and the other three kinds.
    const size_t counts[] = {recordCount(village, NeighbourRecords::Buildings), 0,
                             recordCount(village, NeighbourRecords::Heroes),
                             recordCount(village, NeighbourRecords::Plants),
                             recordCount(village, NeighbourRecords::Animals)};
    for (size_t i = 0; i < std::size(counts); ++i)
        reply.i32At(kCountsOffset + 4 * i, static_cast<int32_t>(counts[i]));
    size_t at = kFixedBytes;
    for (NeighbourRecords kind : kinds) at = writeRecords(village, kind, reply, at, askedId);
    return {reply.bytes()};
}
