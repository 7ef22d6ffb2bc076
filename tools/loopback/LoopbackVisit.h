#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/loopback/ServerFrame.h"

class NetWriter;

// The villages of the sample server's other players, built of the sample pack's kinds and
// levels so that they draw as the own village does. Each player who can be the player's friend
// (the sample friends Bjorn and Freya, and Ivar, whose friend request the player may accept) has
// a village of his own; the neighbour's village is the one the server shows for every other
// player and fights every battle on.
constexpr char kNeighbourName[] = "Sigrid";
constexpr uint32_t kNeighbourLevel = 9;

// The neighbour's records of one kind, in the layouts of the village messages.
enum class NeighbourRecords { Buildings, Heroes, Plants, Animals };
size_t neighbourCount(NeighbourRecords kind);
// Writes the records of the kind back to back from at, owned by ownerId; answers the offset
// after them.
size_t writeNeighbourRecords(NeighbourRecords kind, NetWriter& writer, size_t at, uint32_t ownerId);

// A hero of the neighbour's that guards a building, with the world point it guards: the centre
// of the building's footprint, as the sample pack's unit records size it.
struct NeighbourDefender {
    int16_t type, quality, star;
    int32_t skill;  // -1 none
    int32_t x, y;
};
// The guarding heroes in the village's order.
std::vector<NeighbourDefender> neighbourDefenders();
// Every hero of the neighbour's, guarding or not, in the village's order.
struct NeighbourHero {
    int16_t type, quality, star;
    int32_t skill;  // -1 none
};
std::vector<NeighbourHero> neighbourHeroes();

// What a visit shows of the player of an id: the name and hero card the social replies give him
// and his village's figures, or the neighbour's for an id without a village of its own.
struct VisitedPlayer {
    std::string name;
    int16_t portrait = 0;  // the hero type of his card
    int16_t level = 0;
    uint32_t achievementFigure = 0;
    int32_t heroCount = 0;
    int32_t maxHeroStar = 0;
    int16_t lobbyLevel = 0;  // 0 without a lobby
};
VisitedPlayer visitedPlayer(uint32_t id);

// The answer to a visit (NET_SIC_visit_other_player): the village of the player asked about,
// for any player other than the server's own, whose visit is not answered (the game's menus
// never visit the player himself).
std::vector<Bytes> loopbackVisit(uint32_t askedId, uint32_t playerId);
