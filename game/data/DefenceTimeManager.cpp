/*
 * Keeps the village's protection as a start and a length, from which the end is worked out on
 * demand. A zero start means no protection, even while m_active is set. The director's scheduler
 * calls tick, which zeroes a protection that has run out.
 */
#include "game/data/DefenceTimeManager.h"

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"

namespace {
// How often the protection is checked, in seconds.
constexpr float kTickSeconds = 1.0f;
}  // namespace

DefenceTimeManager::DefenceTimeManager() {
    scheduleOnDirector();
}

DefenceTimeManager::~DefenceTimeManager() {
    // The scheduler is reached through the director, so there is nothing to leave once that is
    // gone.
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(DefenceTimeManager::tick), this);
}

void DefenceTimeManager::scheduleOnDirector() {
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(DefenceTimeManager::tick), this, kTickSeconds, false);
}

void DefenceTimeManager::set(const tagDWORDTime& start, int32_t seconds) {
    m_active = true;
    m_start = start;
    m_duration = seconds;
}

void DefenceTimeManager::setBought(int32_t seconds, int32_t cooldown) {
    // Read once, so that the protection's start and the purchase time in the record are the same
    // moment.
    const tagDWORDTime now = ServerClock::instance()->now();
    set(now, seconds);
    PlayerRecord& record = PlayerState::instance()->record();
    record.setTimeAt(kShieldBoughtAt, now);
    record.setI32At(kShieldCooldown, cooldown);
}

void DefenceTimeManager::reset() {
    m_active = false;
    m_start = tagDWORDTime();
    m_duration = 0;
    lostPending = 0;
}

// m_active stays set here; the zeroed start is what ends the protection.
void DefenceTimeManager::clearIfLost() {
    if (lostPending == 0) return;
    m_start = tagDWORDTime();
    m_duration = 0;
    lostPending = 0;
}

tagDWORDTime DefenceTimeManager::end() const {
    // A negative length from the server is no protection: it ends where it starts.
    tagDWORDTime out;
    tagDWORDTime::addSeconds(out, m_start, static_cast<uint32_t>(std::max(0, m_duration)));
    return out;
}

int32_t DefenceTimeManager::secondsLeft() const {
    if (!m_active || m_start == tagDWORDTime()) return 0;
    return std::max(0, tagDWORDTime::compare(end(), ServerClock::instance()->now()));
}

void DefenceTimeManager::tick(float) {
    if (!m_active || m_start == tagDWORDTime()) return;
    // An end equal to now is kept: with the end at second 100, the check clears it from 101 on,
    // while secondsLeft already answers 0 at 100.
    if (tagDWORDTime::compare(end(), ServerClock::instance()->now()) >= 0) return;
    m_start = tagDWORDTime();
    m_duration = 0;
}
