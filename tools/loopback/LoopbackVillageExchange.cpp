#include <algorithm>
#include <limits>

#include "game/foundation/NetReader.h"
#include "tools/loopback/LoopbackVillage.h"

// The village's side of what the game buys or pays outside its building requests: the shortage
// box's resources and the meat of a hero's star step.

namespace {

constexpr int16_t kMeatLobby = 1;
constexpr int16_t kGoldStorageKind = 3;
constexpr int16_t kWoodStorageKind = 6;
constexpr size_t kBuyResourcePairs = 12;

// The storage kind that holds the resource type of a purchase; 0 for another type.
int16_t storageOfType(uint32_t type) {
    switch (type) {
        case 0: return kGoldStorageKind;
        case 1: return kWoodStorageKind;
        case 2: return kMeatLobby;
        default: return 0;
    }
}

}  // namespace

bool LoopbackVillage::spendMeat(uint32_t amount) {
    for (auto& entry : m_buildings) {
        Building& b = entry.second;
        if (b.kind != kMeatLobby) continue;
        if (b.meat < amount) return false;
        b.meat -= amount;
        return true;
    }
    return amount == 0;
}

void LoopbackVillage::buyResource(const Bytes& request,
                                  const std::function<int32_t(int32_t, int32_t)>& price,
                                  std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t type = 0;
    const int16_t kind = r.u32At(8, type) ? storageOfType(type) : 0;
    const std::vector<Change> changes = changesOf(request, kBuyResourcePairs);
    uint64_t amount = 0;
    bool named = kind != 0 && !changes.empty() && canApply(changes, false);
    for (const Change& change : changes) {
        const auto found = m_buildings.find(change.buildingId);
        named = named && found != m_buildings.end() && found->second.kind == kind;
        amount += change.amount;
    }
    const int32_t diamonds =
        named ? price(static_cast<int32_t>(type), static_cast<int32_t>(std::min<uint64_t>(
                                                      amount, std::numeric_limits<int32_t>::max())))
              : -1;
    if (diamonds < 0 || diamonds > m_diamonds) {
        answer.push_back(dataError());
        return;
    }
    apply(changes, false);
    answer.push_back(addDiamonds(-diamonds));
}
