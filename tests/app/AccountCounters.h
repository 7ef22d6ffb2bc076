// What the village's HUD shows of the account and what the loopback server holds of it, so that
// a test compares the two after each step.
#pragma once
#include <climits>
#include <cstdint>
#include <tuple>

#include "engine/nodes/CCLabelBMFont.h"
#include "game/ui/openPopup.h"
#include "game/village/ZeroLayer.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace sample_road {

// The number a HUD label shows (its digits grouped by spaces); -1 for none.
inline int32_t shownNumber(CCLabelBMFont* label) {
    if (!label || !label->getString()) return -1;
    int64_t value = -1;
    for (const char* c = label->getString(); *c; ++c)
        if (*c >= '0' && *c <= '9') value = (value < 0 ? 0 : value * 10) + (*c - '0');
    return value > INT32_MAX ? -1 : static_cast<int32_t>(value);
}

inline ZeroLayer* hud() {
    return dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
}

// Gold, wood, meat and diamonds.
using Counters = std::tuple<int32_t, int32_t, int32_t, int32_t>;

inline Counters hudCounters() {
    ZeroLayer* shown = hud();
    if (!shown) return {-1, -1, -1, -1};
    return {shownNumber(shown->goldLabel()), shownNumber(shown->woodLabel()),
            shownNumber(shown->meatLabel()), shownNumber(shown->diamondLabel())};
}

// The server's gold, wood, meat and diamonds: what its storages and its lobby hold.
inline Counters serverCounters(const LoopbackGameWorld& world) {
    int32_t gold = 0, wood = 0, meat = 0;
    for (const auto& [id, b] : world.buildings()) {
        if (b.kind == 3) gold += static_cast<int32_t>(b.gold);
        if (b.kind == 6) wood += static_cast<int32_t>(b.wood);
        if (b.kind == 1) meat += static_cast<int32_t>(b.meat);
    }
    return {gold, wood, meat, world.player().diamonds};
}

}  // namespace sample_road
