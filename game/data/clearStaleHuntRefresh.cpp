#include "game/data/clearStaleHuntRefresh.h"

#include "game/data/PlayerRecord.h"
#include "game/foundation/tagDWORDTime.h"

namespace {
constexpr int kMonday = 1;
constexpr int kDaysPerWeek = 7;
constexpr int32_t kClearStaleHuntRefreshSecondsPerDay = 24 * 3600;
}  // namespace

void clearStaleHuntRefresh(PlayerRecord& record, const tagDWORDTime& now) {
    const tagDWORDTime refreshed = record.timeAt(PlayerRecord::kMeatHillRefreshTime);
    if (refreshed.value() == 0) return;
    const tagDWORDTime midnight(2000 + now.year(), now.month(), now.day(), 0, 0, 0);
    const int daysSinceMonday =
        (tagDWORDTime::weekday(now) - kMonday + kDaysPerWeek) % kDaysPerWeek;
    // Seconds by which today's midnight lies after the refresh; beyond the days since Monday,
    // the refresh came before Monday's midnight.
    if (tagDWORDTime::compare(midnight, refreshed) >
        daysSinceMonday * kClearStaleHuntRefreshSecondsPerDay)
        record.setU32At(PlayerRecord::kMeatHillRefreshTime, 0);
}
