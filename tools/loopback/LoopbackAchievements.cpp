/*
 * Builds the achievement, give-out and contest ranking messages straight from the player file and
 * applies claims to it. A request handler picks the message by id; the store's purchases come in
 * through a separate counter that shares the change message with the claims. The player file is
 * the only state, so a claim shows in the next message built from it.
 */
#include "tools/loopback/LoopbackAchievements.h"

#include <algorithm>
#include <string>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

constexpr uint32_t kListBytes = 16;
constexpr uint32_t kListRowBytes = 20;
// The id takes 8 to 11, the 16-bit step 12 and 13, and the progress 14 to 17, with no padding
// between them.
constexpr uint32_t kChangeBytes = 18;
constexpr uint32_t kGiveoutBytes = 32;
constexpr uint32_t kGiveoutItemBytes = 8;
constexpr uint32_t kRankListBytes = 12;
constexpr uint32_t kRankRowBytes = 40;
// A name takes bytes 4 to 34 of its row at most, which keeps it clear of the points at 36.
constexpr size_t kRankNameBytes = 31;
constexpr int16_t kFinishedStep = 3;
// The points of the top rival; each next one has kPointStep fewer.
constexpr uint32_t kTopPoints = 3000;
constexpr uint32_t kPointStep = 60;

Bytes giveoutMessage(const LoopbackPlayerFile& player) {
    const auto& items = player.giveoutItems;
    NetWriter parcel("NET_SIS_giveout_data",
                     kGiveoutBytes + kGiveoutItemBytes * static_cast<uint32_t>(items.size()));
    bool any = !items.empty();
    for (size_t k = 0; k < 4; ++k) {
        parcel.u32At(8 + 4 * k, player.giveout[k]);
        any = any || player.giveout[k] != 0;
    }
    parcel.u32At(24, static_cast<uint32_t>(items.size()));
    // The flag is 1 as soon as one of the four amounts is not 0 or there is an item, so an emptied
    // parcel is told with 0.
    parcel.u32At(28, any ? 1 : 0);
    for (size_t i = 0; i < items.size(); ++i) {
        parcel.u32At(kGiveoutBytes + kGiveoutItemBytes * i, static_cast<uint32_t>(items[i].id));
        parcel.u32At(kGiveoutBytes + kGiveoutItemBytes * i + 4,
                     static_cast<uint32_t>(items[i].count));
    }
    return parcel.bytes();
}

void writeRankRow(NetWriter& list, size_t row, uint32_t playerId, const std::string& name,
                  uint32_t points) {
    const size_t at = kRankListBytes + row * kRankRowBytes;
    list.u32At(at, playerId);
    const size_t length = std::min(name.size(), kRankNameBytes);
    for (size_t k = 0; k < length; ++k) list.u8At(at + 4 + k, static_cast<uint8_t>(name[k]));
    list.u32At(at + 36, points);
}

Bytes contestRankMessage(const LoopbackPlayerFile& player) {
    const uint32_t own =
        player.contestRanking > 0 ? static_cast<uint32_t>(player.contestRanking) : 0;
    // The list grows until it reaches the player's place: ranking 0 gives 30 rows, ranking 5 gives
    // 31, and ranking 40 gives 40, of which 39 are rivals.
    const uint32_t rows = std::max(kContestRivals + (own != 0 ? 1 : 0), own);
    NetWriter list("NET_SIS_get_contest_rank", kRankListBytes + kRankRowBytes * rows);
    list.u32At(8, rows);
    uint32_t rival = 0;
    for (uint32_t row = 0; row < rows; ++row) {
        // The comparison keeps the unsigned subtraction from wrapping: row 49 gets 3000 - 2940 =
        // 60 points, row 50 and later get 1.
        const uint32_t points = kTopPoints > row * kPointStep ? kTopPoints - row * kPointStep : 1;
        if (row + 1 == own) {
            writeRankRow(list, row, player.playerId, player.name, points);
            continue;
        }
        // Rivals are counted apart from rows so that their numbers run on past the player: at
        // ranking 3, rows 0, 1 and 3 are Rival 1, 2 and 3.
        ++rival;
        writeRankRow(list, row, 50000 + rival, "Rival " + std::to_string(rival), points);
    }
    return list.bytes();
}

}  // namespace

Bytes achievementListMessage(const LoopbackPlayerFile& player) {
    const auto& all = player.achievements;
    NetWriter list("NET_SIS_Send_Achievement_Data",
                   kListBytes + kListRowBytes * static_cast<uint32_t>(all.size()));
    list.u32At(8, static_cast<uint32_t>(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        const size_t at = kListBytes + kListRowBytes * i;
        list.u32At(at, all[i].id);
        list.i16At(at + 8, all[i].step);
        list.u32At(at + 10, all[i].progress);
    }
    return list.bytes();
}

Bytes achievementChangeMessage(const LoopbackPlayerFile::Achievement& a) {
    NetWriter change("NET_SIS_Change_Achievement", kChangeBytes);
    change.u32At(8, a.id);
    change.i16At(12, a.step);
    change.u32At(14, a.progress);
    return change.bytes();
}

// Only the progress moves here; the step waits for a claim. The first matching entry is the one
// counted.
std::optional<Bytes> countGoodsBought(LoopbackPlayerFile& player) {
    for (LoopbackPlayerFile::Achievement& a : player.achievements) {
        if (a.id != kGoodsAchievement) continue;
        ++a.progress;
        return achievementChangeMessage(a);
    }
    return std::nullopt;
}

std::vector<Bytes> loopbackAchievementAnswer(uint32_t id, const Bytes& request,
                                             LoopbackPlayerFile& player, bool& handled) {
    handled = true;
    if (id == messageId("NET_SIC_Get_Achievement_Award")) {
        uint32_t claimed = 0;
        NetReader(request.data(), request.size()).u32At(8, claimed);
        for (LoopbackPlayerFile::Achievement& a : player.achievements) {
            // A claim at step 2 moves to 3, and from then on the same claim finds nothing and gets
            // an empty answer.
            if (a.id != claimed || a.step >= kFinishedStep) continue;
            ++a.step;
            return {achievementChangeMessage(a)};
        }
        return {};
    }
    if (id == messageId("NET_SIC_get_giveout_data")) return {giveoutMessage(player)};
    // The answer is empty although the request is handled, so a caller must look at handled, not
    // at the size of the answer, to tell it from an unknown request.
    if (id == messageId("NET_SIC_get_giveout_award")) {
        std::fill(std::begin(player.giveout), std::end(player.giveout), 0);
        player.giveoutItems.clear();
        return {};
    }
    if (id == messageId("NET_SIC_get_contest_rank")) return {contestRankMessage(player)};
    handled = false;
    return {};
}
