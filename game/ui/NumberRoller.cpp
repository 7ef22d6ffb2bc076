#include "game/ui/NumberRoller.h"

#include <cstdlib>

#include "engine/CCProtocols.h"
#include "game/foundation/TextFormat.h"

namespace {
// A change smaller than this runs at kSmallSpeed; a larger one takes kRollSeconds.
constexpr int kSmallChange = 16;
constexpr float kSmallSpeed = 10;
constexpr float kRollSeconds = 0.5f;
}  // namespace

NumberRoller* NumberRoller::create(CCLabelProtocol* label, int value) {
    auto* roller = new NumberRoller(label);
    roller->setTarget(value);
    roller->autorelease();
    return roller;
}

// The label is held because the roller writes to it every frame of a roll, however the
// label's own owners let it go.
NumberRoller::NumberRoller(CCLabelProtocol* label)
    : m_label(label), m_labelObject(dynamic_cast<CCObject*>(label)) {
    if (m_labelObject) m_labelObject->retain();
}

NumberRoller::~NumberRoller() {
    if (m_labelObject) m_labelObject->release();
}

void NumberRoller::setTarget(int v) {
    if (v == m_exactTarget) return;
    if (static_cast<float>(v) == m_target) {
        // A change too small for the float to tell: nothing rolls, the label takes the value.
        m_exactTarget = v;
        if (m_label && m_current == m_target) m_label->setString(groupDigits(v).c_str());
        return;
    }
    // In 64 bits: the difference of two ints, and a target of 2^31 (an int's largest value as a
    // float), both fit.
    const int64_t diff = static_cast<int64_t>(v) - static_cast<int64_t>(m_target);
    m_current = m_target;
    m_target = static_cast<float>(v);
    m_exactTarget = v;
    if (diff == 0)
        m_speed = 0;
    else if (std::llabs(diff) < kSmallChange)
        m_speed = kSmallSpeed;
    else
        m_speed = static_cast<float>(diff) / kRollSeconds;
}

void NumberRoller::update(float dt) {
    if (!m_label || m_current == m_target) return;
    m_current += dt * m_speed;
    if ((m_speed > 0 && m_current >= m_target) || (m_speed <= 0 && m_current <= m_target)) {
        m_current = m_target;
        m_label->setString(groupDigits(m_exactTarget).c_str());
        return;
    }
    m_label->setString(groupDigits(static_cast<int64_t>(m_current)).c_str());
}

void NumberRoller::onEnter() {
    scheduleUpdate();
    CCNode::onEnter();
}

void NumberRoller::onExit() {
    unscheduleUpdate();
    CCNode::onExit();
}
