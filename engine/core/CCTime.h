#pragma once

// A time of day in seconds and microseconds.
struct cc_timeval {
    long tv_sec;
    long tv_usec;
};

// Fills the value with the current time of day; nothing for null. Always answers 0.
int ccGetTimeOfDay(cc_timeval* value);
// Milliseconds from start to end; 0 when either is null.
double ccTimevalDiffMs(const cc_timeval* start, const cc_timeval* end);
