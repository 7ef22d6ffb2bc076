/*
 * Estimates the server's time from one synchronisation and the local time elapsed since, with both
 * local clocks replaceable by functions.
 */
#include "game/data/ServerClock.h"

#include <sys/time.h>

#include <utility>

namespace {

uint64_t wallMilliseconds() {
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0) return 0;
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_usec) / 1000u;
}

}  // namespace

ServerClock::ServerClock() : m_local(&tagDWORDTime::now), m_milliseconds(&wallMilliseconds) {}

void ServerClock::set(const tagDWORDTime& serverTime) {
    m_serverTime = serverTime;
    // Taken from the same clock now() reads, since only the difference of the two readings counts.
    m_localTime = m_local();
    m_synchronised = true;
}

tagDWORDTime ServerClock::now() const {
    const tagDWORDTime local = m_local();
    if (!m_synchronised) return local;
    // A local clock set back since the synchronisation adds nothing.
    tagDWORDTime result;
    // Server time 12:00:00 stored at local 11:58:30 gives 12:00:30 once the local clock shows
    // 11:59:00.
    tagDWORDTime::addSeconds(result, m_serverTime, tagDWORDTime::secondsAfter(local, m_localTime));
    return result;
}

void ServerClock::setLocalClock(LocalClock clock) {
    m_local = clock ? std::move(clock) : LocalClock(&tagDWORDTime::now);
}

uint64_t ServerClock::localMilliseconds() const {
    return m_milliseconds();
}

void ServerClock::setMillisecondClock(MillisecondClock clock) {
    m_milliseconds = clock ? std::move(clock) : MillisecondClock(&wallMilliseconds);
}
