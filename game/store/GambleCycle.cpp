#include "game/store/GambleCycle.h"

#include "engine/core/CCCommon.h"

void GambleCycle::drawSent(float revealSeconds) {
    m_state = m_state == kOpened ? kTransform : kWaiting;
    m_resultReceived = false;
    m_revealTime = revealSeconds;
    m_timer = 0;
}

bool GambleCycle::acceptResult() {
    if (m_state != kTransform && m_state != kWaiting) return false;
    m_resultReceived = true;
    return true;
}

bool GambleCycle::transformEnded() {
    if (m_state != kTransform) return false;
    m_state = kWaiting;
    return true;
}

bool GambleCycle::burstEnded() {
    if (m_state != kBurst) return false;
    m_state = kTurning;
    return true;
}

bool GambleCycle::resultLost() {
    if ((m_state != kTransform && m_state != kWaiting) || m_resultReceived) return false;
    CCLog("GambleCycle: the result will not come; the draw ends without its reveal");
    m_state = kShown;
    return true;
}

GambleCycle::Step GambleCycle::update(float dt) {
    if (m_state == kTurning) {
        m_timer += dt;
        if (m_timer >= m_revealTime) {
            m_timer = 0;
            m_state = kShown;
        }
    } else if (m_state == kWaiting && m_resultReceived) {
        m_state = kBurst;
        return Step::kShowResult;
    }
    return Step::kNone;
}
