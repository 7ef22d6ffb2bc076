/*
 * Works out a hero's remaining rest from the clock time of the start, because points return at
 * fixed even hours and not at an interval from the start.
 */
#include "game/data/heroRestTime.h"

#include "game/data/ServerClock.h"

namespace {
constexpr int32_t kSecondsPerPoint = 7200;
}  // namespace

void heroRestTime(tagDWORDTime& outTime, int32_t missingPoints, uint32_t start,
                  int32_t& outSeconds) {
    const tagDWORDTime from =
        start == 0 ? ServerClock::instance()->now() : tagDWORDTime::fromValue(start);
    outSeconds = 0;
    if (missingPoints > 0) {
        // At 13:20:30 the block is 3600 + 1200 + 30 = 4830 s old, so the first point is 2370 s
        // away; three missing points take 2370 + 2 x 7200 = 16770 s.
        const int32_t intoBlock = (from.hour() % 2) * 3600 + from.minute() * 60 + from.second();
        outSeconds = (kSecondsPerPoint - intoBlock) + (missingPoints - 1) * kSecondsPerPoint;
    }
    tagDWORDTime::addSeconds(outTime, from, static_cast<uint32_t>(outSeconds));
}
