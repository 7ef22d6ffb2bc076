#include "tools/loopback/LoopbackProfile.h"

#include "game/foundation/NetWriter.h"

namespace {
// The profile without achievement records; the lobby level at 78.
constexpr uint32_t kProfileBytes = 92;
constexpr size_t kPlayerIdOffset = 8;
constexpr size_t kLobbyLevelOffset = 78;
constexpr int16_t kLobbyKind = 1;
}  // namespace

std::vector<Bytes> loopbackProfile(uint32_t askedId, uint32_t playerId,
                                   const std::map<uint32_t, LoopbackVillage::Building>& village) {
    if (askedId != playerId) return {};
    NetWriter profile("NET_SIS_visit_player_info", kProfileBytes);
    profile.u32At(kPlayerIdOffset, playerId);
    for (const auto& entry : village)
        if (entry.second.kind == kLobbyKind) profile.i16At(kLobbyLevelOffset, entry.second.level);
    return {profile.bytes()};
}
