// The requests of the battle hub that the progress manager sends: the contest list and its change
// of opponents, the meat hill's paid refresh and opening, and the award box's claims; and the
// contest list that answers the first two.
#include <optional>

#include "game/data/ContestDataEvent.h"
#include "game/data/ContestEntry.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"

namespace {

// Requests of the header alone, and the group award's with its group.
constexpr uint32_t kBareRequestBytes = 8;
constexpr uint32_t kGroupAwardRequestBytes = 12;
constexpr char kContestList[] = "NET_SIS_get_contest_data";
constexpr char kGroupAwardAnswer[] = "NET_SIS_set_inst_group_award_id";
constexpr char kMeatHillRewardAnswer[] = "NET_SIS_sys_meat_hill_reward_id";

// Where the group award's answer names the group whose award comes next.
constexpr size_t kNextGroupAt = 8;

// Sends the request and waits for its answer, unless that answer is awaited already.
bool askOnce(const NetWriter& request, const char* answer, const char* what, AnswerEcho echo = {}) {
    PlayerState* state = PlayerState::instance();
    return !state->awaiting(answer) && state->ask(request, answer, what, nullptr, echo);
}

}  // namespace

bool InstanceManager::requestContestData() {
    return askOnce(NetWriter("NET_SIC_get_contest_data", kBareRequestBytes), kContestList,
                   "the contest list");
}

bool InstanceManager::changeContestOpponents() {
    return askOnce(NetWriter("NET_SIC_contest_refresh", kBareRequestBytes), kContestList,
                   "the change of contest opponents");
}

bool InstanceManager::contestDataRequested() const {
    return PlayerState::instance()->awaiting(kContestList);
}

void InstanceManager::onContestData(const NetMsg& msg, int) {
    const std::optional<ContestList> list = readContestList(msg);
    if (!list) return;
    m_contestRefreshCount = list->refreshCount;
    GameEventBus::instance()->post(ContestDataEvent(*list));
}

bool InstanceManager::buyMeatHill(bool refresh) {
    PlayerState* state = PlayerState::instance();
    if (!state->send(NetWriter(refresh ? "NET_SIC_refresh_meat_hill" : "NET_SIC_open_meat_hill",
                               kBareRequestBytes)))
        return false;
    state->record().setTimeAt(
        refresh ? PlayerRecord::kMeatHillRefreshTime : PlayerRecord::kMeatHillOpenTime,
        ServerClock::instance()->now());
    return true;
}

bool InstanceManager::requestGroupAward(int32_t group) {
    NetWriter request("NET_SIC_get_instance_group_award", kGroupAwardRequestBytes);
    request.i32At(8, group);
    // The answer names the group after the one claimed, whose award comes next.
    return askOnce(request, kGroupAwardAnswer, "the group award claim",
                   AnswerEcho::u32(kNextGroupAt, static_cast<uint32_t>(group) + 1));
}

bool InstanceManager::requestMeatHillReward() {
    return askOnce(NetWriter("NET_SIC_get_meat_hill_reward", kBareRequestBytes),
                   kMeatHillRewardAnswer, "the hunt reward claim");
}
