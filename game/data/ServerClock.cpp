#include "game/data/ServerClock.h"

#include <utility>

ServerClock::ServerClock() : m_local(&tagDWORDTime::now) {}

void ServerClock::set(const tagDWORDTime& serverTime) {
    m_serverTime = serverTime;
    m_localTime = m_local();
    m_synchronised = true;
}

tagDWORDTime ServerClock::now() const {
    const tagDWORDTime local = m_local();
    if (!m_synchronised) return local;
    // A local clock set back since the synchronisation adds nothing.
    tagDWORDTime result;
    tagDWORDTime::addSeconds(result, m_serverTime, tagDWORDTime::secondsAfter(local, m_localTime));
    return result;
}

void ServerClock::setLocalClock(LocalClock clock) {
    m_local = clock ? std::move(clock) : LocalClock(&tagDWORDTime::now);
}
