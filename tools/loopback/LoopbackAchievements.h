#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/loopback/LoopbackPlayerFile.h"
#include "tools/loopback/ServerFrame.h"

// The loopback server's side of the achievements, the give-out parcel and the contest ranking.

// NET_SIS_Send_Achievement_Data with the player's achievements, sent after the initial data.
Bytes achievementListMessage(const LoopbackPlayerFile& player);
// NET_SIS_Change_Achievement with the achievement's step and progress.
Bytes achievementChangeMessage(const LoopbackPlayerFile::Achievement& achievement);

// The achievement that counts the goods bought from the store: the sample tables' "Merchant"
// ("buy 10 goods"). The achievement table says what each step needs, not what it counts; the
// server knows that of its own achievements.
constexpr uint32_t kGoodsAchievement = 3;

// One goods of the store bought (a building or ornament placed from its goods, a hero bought
// with its goods, a goods of the beginners' chain, the daily meat, a shield, a paid pack or
// promotion): the goods achievement of the player, when he has it, counts one more, told with
// its NET_SIS_Change_Achievement; nothing for a player without it.
std::optional<Bytes> countGoodsBought(LoopbackPlayerFile& player);

// The answer to a claim of an achievement (NET_SIC_Get_Achievement_Award: an unfinished one of
// the player moves a step and its change is told), to the give-out request
// (NET_SIC_get_giveout_data: the player's parcel, or none), to its claim
// (NET_SIC_get_giveout_award: the parcel is gone; no answer) and to the contest ranking
// (NET_SIC_get_contest_rank: kContestRivals rivals and the player at his "contest_ranking",
// when not 0). handled tells whether the request was one of these.
std::vector<Bytes> loopbackAchievementAnswer(uint32_t id, const Bytes& request,
                                             LoopbackPlayerFile& player, bool& handled);

// The rivals of the contest ranking, with falling points.
constexpr uint32_t kContestRivals = 30;
