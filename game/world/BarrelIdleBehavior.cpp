/*
 * Swings a tower's barrel to and fro in random turns with rests between them. step() drives it: it
 * decides once whether the action ends, advances the clock, lets think() plan when a plan is due
 * and moves the barrel while the turn lasts. Turn end and next plan are times on m_elapsed, which
 * starts again at 0 with the first step.
 */
#include "game/world/BarrelIdleBehavior.h"

#include <cmath>

#include "game/data/ClientConfig.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "game/world/randomFraction.h"

namespace {
constexpr float kDefaultThinkMax = 5.0f;
constexpr float kDefaultSpeedMin = 45.0f;
constexpr float kDefaultSpeedMax = 180.0f;
constexpr float kDefaultTimeMin = 0.5f;
constexpr float kDefaultTimeMax = 2.0f;
}  // namespace

BarrelIdleBehavior* BarrelIdleBehavior::create(UnitView* view) {
    auto* action = new BarrelIdleBehavior();
    action->init(view);
    action->autorelease();
    return action;
}

bool BarrelIdleBehavior::init(UnitView* view) {
    m_unitView = view;
    m_needCheck = true;
    m_done = false;
    m_nextThink = 0;
    m_turnEnd = 0;
    m_speed = 0;
    const Config& config = clientConfig();
    m_thinkMax = config.getFloat("pt_idle_think_max", nullptr, kDefaultThinkMax);
    m_speedMin = config.getFloat("pt_idle_speed_min", nullptr, kDefaultSpeedMin);
    m_speedMax = config.getFloat("pt_idle_speed_max", nullptr, kDefaultSpeedMax);
    m_timeMin = config.getFloat("pt_idle_time_min", nullptr, kDefaultTimeMin);
    m_timeMax = config.getFloat("pt_idle_time_max", nullptr, kDefaultTimeMax);
    if (!initWithDuration(1.0f)) return false;
    // initWithDuration() sets m_elapsed to 0, so with m_nextThink at 0 this call passes the time
    // check and plans at once.
    think();
    return true;
}

CCObject* BarrelIdleBehavior::copyWithZone(CCZone* zone) {
    BarrelIdleBehavior* copy = zone && zone->m_pCopyObject
                                   ? static_cast<BarrelIdleBehavior*>(zone->m_pCopyObject)
                                   : new BarrelIdleBehavior();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->init(m_unitView);
    return copy;
}

bool BarrelIdleBehavior::isDone() {
    return m_done;
}

void BarrelIdleBehavior::think() {
    if (m_elapsed < m_nextThink) return;
    // With the default times, random values 0.5 and 0.4 at time 0 give a turn until 0.5 + 0.5 *
    // 1.5 = 1.25 s and the next plan at 1.25 + 5 * 0.4 = 3.25 s.
    m_turnEnd = m_elapsed + m_timeMin + randomFraction() * (m_timeMax - m_timeMin);
    m_nextThink = m_turnEnd + m_thinkMax * randomFraction();
    // One random value gives both sense and speed: 0.25 becomes -0.5, so by default 45 + 0.5 * 135
    // = 112.5 degrees per second, turned negative.
    const float sense = 2 * randomFraction() - 1;
    m_speed = m_speedMin + std::fabs(sense) * (m_speedMax - m_speedMin);
    if (sense < 0) m_speed = -m_speed;
}

void BarrelIdleBehavior::villageCheck() {
    m_done = m_unitView->villageView() == nullptr;
    m_needCheck = false;
}

void BarrelIdleBehavior::step(float dt) {
    if (m_needCheck) villageCheck();
    if (m_done) return;
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    think();
    UnitSprite* body = m_unitView->body();
    // Without a body the clock and the plans still run on.
    if (!body || m_elapsed >= m_turnEnd) return;
    const float angle = body->barrelAngle() + m_speed * dt;
    body->setState(kUnitStateReady, UnitView::directionOfAngle(angle));
    body->setBarrelAngle(angle);
}
