#include "tools/loopback/LoopbackProfile.h"

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/hashName.h"

namespace {

// The own player's profile carries his id, name, level, portrait (his shown hero), his heroes'
// count and highest star, his campaign's stars and furthest stage won and his lobby's level, and
// no achievement (another player's profile is the one his visit shows: LoopbackVisitTest).
TEST(LoopbackProfile, AnswersTheOwnPlayerWithHisNameLevelHeroesCampaignAndLobbyLevel) {
    LoopbackPlayerFile player;
    player.playerId = 1001;
    player.name = "Halvard";
    player.level = 7;
    player.shownHero.type = 12;
    player.heroes.resize(2);
    player.heroes[0].star = 3;
    player.heroes[1].star = 5;
    // Stage 6 is listed before stage 5, stage 7 is not yet won, and 1001 is a hero's first
    // battle, outside the campaign.
    player.stages = {{1, 3}, {2, 3}, {6, 1}, {5, 2}, {7, 0}, {1001, 3}};
    std::map<uint32_t, LoopbackVillage::Building> village;
    village[1].kind = 3;
    village[1].level = 9;
    village[2].kind = 1;
    village[2].level = 4;
    const std::vector<Bytes> answer = loopbackProfile(1001, player, village);
    ASSERT_EQ(answer.size(), 1u);
    const NetReader r(answer[0].data(), answer[0].size());
    uint32_t id = 0, size = 0, playerId = 0;
    uint16_t portrait = 0, furthest = 0;
    int16_t level = 0, lobby = 0;
    int32_t heroes = 0, maxStar = 0, stars = 0, count = -1;
    std::string name;
    ASSERT_TRUE(r.u32At(0, id) && r.u32At(4, size) && r.u32At(8, playerId) &&
                r.textAt(12, 32, name) && r.u16At(44, portrait) && r.i16At(50, level) &&
                r.i32At(56, heroes) && r.i32At(60, maxStar) && r.i32At(64, stars) &&
                r.u16At(68, furthest) && r.i16At(78, lobby) && r.i32At(84, count));
    EXPECT_EQ(id, hashName("NET_SIS_visit_player_info"));
    EXPECT_EQ(size, 92u);
    EXPECT_EQ(answer[0].size(), 92u);
    EXPECT_EQ(playerId, 1001u);
    EXPECT_EQ(name, "Halvard");
    EXPECT_EQ(portrait, 12);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(std::make_tuple(heroes, maxStar), std::make_tuple(2, 5));
    EXPECT_EQ(std::make_tuple(stars, furthest), std::make_tuple(9, uint16_t{6}));
    EXPECT_EQ(lobby, 4);
    EXPECT_EQ(count, 0);
}

}  // namespace
