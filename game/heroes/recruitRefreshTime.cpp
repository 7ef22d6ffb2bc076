/*
 * Works out the seconds left until a refresh and adds them to the given time.
 */
#include "game/heroes/recruitRefreshTime.h"

#include "game/data/ServerClock.h"

namespace {

constexpr int32_t kFirstStepSeconds = 60;
constexpr int32_t kStepSeconds = 7200;
constexpr int32_t kStepOffset = 7140;
constexpr int32_t kHourEndOffset = 3540;
constexpr int32_t kHour = 3600;

}  // namespace

RecruitRefresh recruitRefreshTime(int32_t steps, tagDWORDTime now) {
    if (now.value() == 0) now = ServerClock::instance()->now();
    // At 13:20:10 with one step: 60 - 10 - 1200 + 3540 = 2390 seconds, which ends at 14:00:00.
    int32_t seconds = (steps < 2 ? kFirstStepSeconds : steps * kStepSeconds - kStepOffset) -
                      now.second() - 60 * now.minute() + kHourEndOffset;
    // From an even hour the next even one is an hour further off.
    if (now.hour() % 2 == 0) seconds += kHour;
    RecruitRefresh refresh;
    refresh.seconds = seconds;
    tagDWORDTime::addSeconds(refresh.time, now, static_cast<uint32_t>(seconds));
    return refresh;
}
