#include "tests/support/FrameStepper.h"

#include "engine/CCDirector.h"

FrameStepper::FrameStepper(float dt) : m_director(CCDirector::sharedDirector()), m_dt(dt) {
    m_director->setTimeSource([this] { return m_now; });
}

FrameStepper::~FrameStepper() {
    m_director->setTimeSource(nullptr);
}

void FrameStepper::step(int frames) {
    for (int i = 0; i < frames; ++i) stepBy(m_dt);
}

void FrameStepper::stepBy(float dt) {
    m_now += dt;
    m_director->mainLoop();
}
