#include "engine/platform/CCAudioSession.h"

#include <AL/alc.h>

#include <algorithm>

CCAudioSession* CCAudioSession::sharedSession() {
    static CCAudioSession session;
    return &session;
}

bool CCAudioSession::setCategory(CCAudioSessionCategory category) {
    m_category = category;
    return true;
}

bool CCAudioSession::setActive(bool active) {
    if (active && m_failingActivations > 0) {
        --m_failingActivations;
        return false;
    }
    m_active = active;
    return true;
}

std::string CCAudioSession::currentRoute() const {
    const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    return name ? name : "";
}

void CCAudioSession::addInterruptionListener(CCAudioInterruptionListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CCAudioSession::removeInterruptionListener(CCAudioInterruptionListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}

void CCAudioSession::beginInterruption() {
    if (m_interrupted) return;
    m_interrupted = true;
    // The players pause while the sound context is still theirs; then the delegate gives the
    // context up.
    tellListeners(&CCAudioInterruptionListener::sessionInterruptionBegan);
    if (m_delegate) m_delegate->beginInterruption();
}

void CCAudioSession::endInterruption() {
    if (!m_interrupted) return;
    m_interrupted = false;
    // The delegate takes the context back before the players may play again.
    if (m_delegate) m_delegate->endInterruption();
    tellListeners(&CCAudioInterruptionListener::sessionInterruptionEnded);
}

void CCAudioSession::tellListeners(void (CCAudioInterruptionListener::*event)()) {
    // A listener may remove itself (or another) while it is told: walk a copy, skipping the
    // ones gone meanwhile.
    const auto listeners = m_listeners;
    for (auto* listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            (listener->*event)();
}
