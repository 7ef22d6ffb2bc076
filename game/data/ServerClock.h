#pragma once
#include <cstdint>
#include <functional>

#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// The server's time as the client knows it: the server time of the last synchronisation and
// the local time at which it arrived. now() answers the local time until the first
// synchronisation, then the server time advanced by the seconds that passed locally since.
// Every look-up of the current time in the client state goes through it.
class ServerClock : public f_singleton<ServerClock, static_instance_policy> {
public:
    using LocalClock = std::function<tagDWORDTime()>;

    ServerClock();

    // Stores the server time with the local time now and marks the clock synchronised.
    void set(const tagDWORDTime& serverTime);
    tagDWORDTime now() const;

    bool synchronised() const { return m_synchronised; }
    const tagDWORDTime& serverTime() const { return m_serverTime; }
    const tagDWORDTime& localTime() const { return m_localTime; }

    // Replaces the local clock (tagDWORDTime::now); an empty function restores it.
    void setLocalClock(LocalClock clock);

    // The local wall clock in milliseconds since 1970, for what needs a finer time than the
    // packed time's seconds (the loading tip's seed).
    using MillisecondClock = std::function<uint64_t()>;
    uint64_t localMilliseconds() const;
    // Replaces it (gettimeofday); an empty function restores it.
    void setMillisecondClock(MillisecondClock clock);

private:
    tagDWORDTime m_serverTime;
    tagDWORDTime m_localTime;
    bool m_synchronised = false;
    LocalClock m_local;
    MillisecondClock m_milliseconds;
};
