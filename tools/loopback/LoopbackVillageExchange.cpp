#include <algorithm>
#include <cmath>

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

// The game's exchange rule: gold and wood at amount^0.75 x 12 / 200 diamonds, meat at
// amount^0.85 / 5, at least 1, truncated.
int64_t exchangePrice(uint32_t type, uint64_t amount) {
    const double a = static_cast<double>(amount);
    const double price = type == 2 ? std::pow(a, 0.85) / 5 : std::pow(a, 0.75) * 12 / 200;
    return std::max<int64_t>(1, static_cast<int64_t>(price));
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

void LoopbackVillage::buyResource(const Bytes& request, std::vector<Bytes>& answer) {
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
    if (!named || exchangePrice(type, amount) > m_diamonds) {
        answer.push_back(dataError());
        return;
    }
    apply(changes, false);
    m_diamonds -= static_cast<int32_t>(exchangePrice(type, amount));
}
