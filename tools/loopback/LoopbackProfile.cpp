#include "tools/loopback/LoopbackProfile.h"

#include <algorithm>

#include "game/foundation/NetWriter.h"
#include "tools/loopback/LoopbackVisit.h"

namespace {
// The profile without achievement records: the id at 8, the name from 12, the portrait's hero
// type at 44, the level at 50, the heroes' count and highest star at 56 and 60, the campaign's
// stars and furthest stage at 64 and 68, the lobby level at 78.
constexpr uint32_t kProfileBytes = 92;
constexpr size_t kPlayerIdOffset = 8;
constexpr size_t kNameOffset = 12;
constexpr size_t kProfileNameBytes = 32;
constexpr size_t kPortraitOffset = 44;
constexpr size_t kLevelOffset = 50;
constexpr size_t kHeroCountOffset = 56;
constexpr size_t kMaxHeroStarOffset = 60;
constexpr size_t kInstanceStarsOffset = 64;
constexpr size_t kFurthestStageOffset = 68;
constexpr size_t kLobbyLevelOffset = 78;
constexpr int16_t kLobbyKind = 1;
// Stages from this id on are the heroes' first battles, outside the campaign's chapters: the hub
// counts none of their stars, and no chapter names them.
constexpr int16_t kFirstHeroBattle = 1001;

// Another player's profile, as his visit shows him.
Bytes visitedProfile(uint32_t askedId) {
    const VisitedPlayer visited = visitedPlayer(askedId);
    NetWriter profile("NET_SIS_visit_player_info", kProfileBytes);
    profile.u32At(kPlayerIdOffset, askedId);
    profile.textAt(kNameOffset, kProfileNameBytes, visited.name);
    profile.u16At(kPortraitOffset, static_cast<uint16_t>(visited.portrait));
    profile.i16At(kLevelOffset, visited.level);
    profile.i32At(kHeroCountOffset, visited.heroCount);
    profile.i32At(kMaxHeroStarOffset, visited.maxHeroStar);
    profile.i16At(kLobbyLevelOffset, visited.lobbyLevel);
    return profile.bytes();
}

}  // namespace

std::vector<Bytes> loopbackProfile(uint32_t askedId, const LoopbackPlayerFile& player,
                                   const std::map<uint32_t, LoopbackVillage::Building>& village) {
    if (askedId != player.playerId) return {visitedProfile(askedId)};
    NetWriter profile("NET_SIS_visit_player_info", kProfileBytes);
    profile.u32At(kPlayerIdOffset, player.playerId);
    profile.textAt(kNameOffset, kProfileNameBytes, player.name);
    profile.u16At(kPortraitOffset, static_cast<uint16_t>(player.shownHero.type));
    profile.i16At(kLevelOffset, player.level);
    int32_t maxStar = 0;
    for (const LoopbackPlayerFile::Hero& hero : player.heroes)
        maxStar = std::max<int32_t>(maxStar, hero.star);
    profile.i32At(kHeroCountOffset, static_cast<int32_t>(player.heroes.size()));
    profile.i32At(kMaxHeroStarOffset, maxStar);
    // The stars the campaign's hub counts, and the furthest stage won (0 before the first).
    int32_t stars = 0;
    int16_t furthest = 0;
    for (const LoopbackStage& stage : player.stages) {
        if (stage.id >= kFirstHeroBattle) continue;
        stars += stage.stars;
        if (stage.stars > 0) furthest = std::max(furthest, stage.id);
    }
    profile.i32At(kInstanceStarsOffset, stars);
    profile.u16At(kFurthestStageOffset, static_cast<uint16_t>(furthest));
    for (const auto& entry : village)
        if (entry.second.kind == kLobbyKind) profile.i16At(kLobbyLevelOffset, entry.second.level);
    return {profile.bytes()};
}
