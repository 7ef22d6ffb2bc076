#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/loopback/ServerFrame.h"

class NetWriter;

// The second sample village, the neighbour's: the one village that the loopback game server
// shows for visits and battles alike. Built of the sample pack's kinds and levels, so that it
// draws as the own village does.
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

// The answer to a visit (NET_SIC_visit_other_player): the neighbour's village for any player
// asked about other than the server's own player, whose visit is not answered.
std::vector<Bytes> loopbackVisit(uint32_t askedId, uint32_t playerId);
