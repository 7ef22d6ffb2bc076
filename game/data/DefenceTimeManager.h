#pragma once
#include <cstdint>

#include "engine/core/CCObject.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// The protection of the player's village, during which it cannot be attacked: its start and
// its length in seconds as the server reported them or a purchase set them. Once a second a
// protection whose end lies in the past is cleared. Main thread only.
class DefenceTimeManager : public CCObject,
                           public f_singleton<DefenceTimeManager, static_instance_policy>,
                           public ClientStateHolder {
public:
    // Where the player record keeps the last shield purchase and its cooldown.
    static constexpr size_t kShieldBoughtAt = 96;
    static constexpr size_t kShieldCooldown = 100;

    DefenceTimeManager();
    ~DefenceTimeManager() override;

    // Schedules the once-a-second check on the running director's scheduler, as the constructor
    // does: a manager that outlives its director (one per test) follows the next one this way.
    // Again on the same director it changes nothing.
    void scheduleOnDirector();

    // The protection of the player record.
    void set(const tagDWORDTime& start, int32_t seconds);
    // A protection bought now for seconds; the record notes the purchase and its cooldown.
    void setBought(int32_t seconds, int32_t cooldown);
    // The battle hub's confirmed attack during the protection ends it: the main HUD calls this
    // when it refreshes, which clears the protection once lostPending is set.
    void clearIfLost();
    // No protection and no lost one waiting, before a new login.
    void reset() override;

    // Seconds from now to the protection's end; 0 when there is none or it is over.
    int32_t secondsLeft() const;

    bool active() const { return m_active; }
    const tagDWORDTime& start() const { return m_start; }
    int32_t duration() const { return m_duration; }

    // Set by the battle hub when the player confirms an attack during the protection.
    uint8_t lostPending = 0;

    // The once-a-second check.
    void tick(float dt);

private:
    tagDWORDTime end() const;

    bool m_active = false;
    tagDWORDTime m_start;
    int32_t m_duration = 0;
};
