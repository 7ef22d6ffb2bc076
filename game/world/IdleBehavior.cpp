/*
 * Keeps a clock that step advances and a threshold on it, drawn at random by pauseFrom; passing
 * the threshold sets the body's idle state and draws the next one.
 */
#include "game/world/IdleBehavior.h"

#include "game/data/ClientConfig.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "game/world/randomFraction.h"

namespace {
constexpr float kDefaultThinkTime = 5.0f;
constexpr float kDefaultThinkVariance = 2.0f;
}  // namespace

IdleBehavior* IdleBehavior::create(UnitView* view) {
    auto* action = new IdleBehavior();
    action->init(view);
    action->autorelease();
    return action;
}

bool IdleBehavior::init(UnitView* view) {
    if (!initWithDuration(1.0f)) return false;
    m_unitView = view;
    m_done = false;
    m_nextThink = 0;
    const Config& config = clientConfig();
    m_thinkTime = config.getFloat("idle_think_time", nullptr, kDefaultThinkTime);
    m_thinkVariance = config.getFloat("idle_think_time_var", nullptr, kDefaultThinkVariance);
    return true;
}

CCObject* IdleBehavior::copyWithZone(CCZone* zone) {
    IdleBehavior* copy = zone && zone->m_pCopyObject
                             ? static_cast<IdleBehavior*>(zone->m_pCopyObject)
                             : new IdleBehavior();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    // Gives the copy a threshold of 0 and reads the settings again, so it starts afresh.
    copy->init(m_unitView);
    return copy;
}

bool IdleBehavior::isDone() {
    return m_done;
}

float IdleBehavior::pauseFrom(float now) const {
    // With the default settings and now at 10, a fraction of 0 gives 13 and 0.5 gives 15.
    return now + m_thinkTime + m_thinkVariance * (2 * randomFraction() - 1);
}

void IdleBehavior::step(float dt) {
    if (!m_unitView->villageView()) {
        m_done = true;
        return;
    }
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    UnitSprite* body = m_unitView->body();
    if (!body) return;
    // Redrawn on every such frame, so a whole pause still lies ahead when the body stands again.
    if (body->state() != kUnitStateStand && body->state() != kUnitStateIdle)
        m_nextThink = pauseFrom(m_elapsed);
    // For a body standing from the start, clock and threshold are both 0 on the first frame, so
    // this strict test first passes on a later frame that adds time.
    if (m_elapsed > m_nextThink) {
        m_nextThink = pauseFrom(m_elapsed);
        body->setState(kUnitStateIdle, -1);
    }
}
