/*
 * Reads the wall clock and subtracts two readings; a clock change between them shows in the
 * difference, which can be negative.
 */
#include "engine/core/CCTime.h"

#include <sys/time.h>

int ccGetTimeOfDay(cc_timeval* value) {
    if (!value) return 0;
    timeval now;
    gettimeofday(&now, nullptr);
    value->tv_sec = now.tv_sec;
    value->tv_usec = now.tv_usec;
    return 0;
}

double ccTimevalDiffMs(const cc_timeval* start, const cc_timeval* end) {
    if (!start || !end) return 0;
    // From 1 s 500000 us to 2 s 250000 us is 2250 - 1500 = 750.
    return (end->tv_sec * 1000.0 + end->tv_usec / 1000.0) -
           (start->tv_sec * 1000.0 + start->tv_usec / 1000.0);
}
