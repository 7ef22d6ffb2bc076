/*
 * Packs the day into a claim request and hands it to PlayerState::ask with the name of the message
 * to wait for. No award state is changed here.
 */
#include "game/data/claimSevenDayAward.h"

#include "game/data/PlayerState.h"
#include "game/foundation/NetWriter.h"

namespace {

// The claim: header and the day.
constexpr uint32_t kSevenDayClaimBytes = 12;
constexpr size_t kSevenDayClaimDayAt = 8;

}  // namespace

bool claimSevenDayAward(int32_t day) {
    NetWriter request("NET_SIC_get_7Days_award", kSevenDayClaimBytes);
    request.u32At(kSevenDayClaimDayAt, static_cast<uint32_t>(day));
    return PlayerState::instance()->ask(request, "NET_SIS_syn_award_info", "the seven-day award");
}
