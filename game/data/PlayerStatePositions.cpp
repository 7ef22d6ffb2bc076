// The messages that tell the game server where buildings stand after a move or a placement.
#include "engine/core/CCTrap.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetWriter.h"

namespace {

// A single move: header, building id, cell.
constexpr uint32_t kPositionBytes = 16;
// A list of moves: header, then one (building id, cell) pair per building; the receiver counts
// the pairs by the size.
constexpr uint32_t kPositionListHeaderBytes = 8;
constexpr uint32_t kPositionPairBytes = 8;

}  // namespace

bool PlayerState::moveBuildings(const std::vector<CellPair>& pairs) {
    if (pairs.size() < 2) CC_TRAP("a wall run's move names fewer than two buildings");
    bool unchanged = true;
    for (size_t i = 0; i < 2; ++i) {
        const s_building_info* record = findBuilding(static_cast<uint32_t>(pairs[i].buildingId));
        unchanged =
            unchanged && record != nullptr && record->cell == static_cast<uint32_t>(pairs[i].cell);
    }
    if (unchanged) return false;
    for (const CellPair& pair : pairs)
        if (s_building_info* record = findBuilding(static_cast<uint32_t>(pair.buildingId)))
            record->cell = static_cast<uint32_t>(pair.cell);
    sendBuildingPositions(pairs);
    return true;
}

void PlayerState::sendBuildingPositions(const std::vector<CellPair>& pairs) {
    if (pairs.empty()) return;
    if (pairs.size() == 1) {
        NetWriter request("NET_SIC_building_change_pos", kPositionBytes);
        request.u32At(8, static_cast<uint32_t>(pairs[0].buildingId));
        request.u32At(12, static_cast<uint32_t>(pairs[0].cell));
        send(request);
        return;
    }
    NetWriter request(
        "NET_SIC_building_change_pos_ex",
        static_cast<uint32_t>(kPositionListHeaderBytes + kPositionPairBytes * pairs.size()));
    for (size_t i = 0; i < pairs.size(); ++i) {
        const size_t at = kPositionListHeaderBytes + kPositionPairBytes * i;
        request.u32At(at, static_cast<uint32_t>(pairs[i].buildingId));
        request.u32At(at + 4, static_cast<uint32_t>(pairs[i].cell));
    }
    send(request);
}
