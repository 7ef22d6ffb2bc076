/*
 * Passes mute and enabled changes on to a list of sound objects. Each setter does nothing when the
 * group's own value stays the same, so a member switched on its own keeps that value until the
 * group really changes.
 */
#include "engine/audio/CDAudioInterruptTargetGroup.h"

#include <algorithm>

namespace {
CCObject* engineObject(CDAudioInterruptProtocol* target) {
    return dynamic_cast<CCObject*>(target);
}
}  // namespace

CDAudioInterruptTargetGroup::CDAudioInterruptTargetGroup() {
    m_children.reserve(kInitialCapacity);
}

CDAudioInterruptTargetGroup::~CDAudioInterruptTargetGroup() {
    for (CDAudioInterruptProtocol* child : m_children)
        if (CCObject* object = engineObject(child)) object->release();
}

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(CDAudioInterruptProtocol* target) {
    target->setMute(m_mute);
    target->setEnabled(m_enabled);
    if (CCObject* object = engineObject(target)) object->retain();
    m_children.push_back(target);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(CDAudioInterruptProtocol* target) {
    // A target added twice is listed and retained twice; one removal takes out the first entry and
    // gives back one reference.
    const auto found = std::find(m_children.begin(), m_children.end(), target);
    if (found == m_children.end()) return;
    // Unlisted before the release, which may destroy the target.
    m_children.erase(found);
    if (CCObject* object = engineObject(target)) object->release();
}

void CDAudioInterruptTargetGroup::setMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    for (CDAudioInterruptProtocol* child : m_children) child->setMute(mute);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    for (CDAudioInterruptProtocol* child : m_children) child->setEnabled(enabled);
}
