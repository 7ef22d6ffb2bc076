#include "game/store/GambleCycle.h"

#include "engine/core/CCCommon.h"
#include "game/data/ClientConfig.h"

void GambleCycle::drawSent(float revealSeconds) {
    m_state = m_state == kOpened ? kTransform : kWaiting;
    m_resultReceived = false;
    m_revealTime = revealSeconds;
    m_timer = 0;
    m_waited = 0;
    m_resultTimeout = static_cast<float>(
        clientConfig().getInt("lottery_result_timeout", nullptr, kDefaultResultTimeout));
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

GambleCycle::Step GambleCycle::update(float dt, bool connected) {
    if ((m_state == kTransform || m_state == kWaiting) && !m_resultReceived) {
        m_waited += dt;
        if (!connected || m_waited > m_resultTimeout) {
            CCLog("GambleCycle: %s; the draw ends without its reveal",
                  connected ? "the result did not come in time" : "the session was lost");
            m_state = kShown;
            return Step::kWaitEnded;
        }
    }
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
