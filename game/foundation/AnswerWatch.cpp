#include "game/foundation/AnswerWatch.h"

#include <utility>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCObject.h"
#include "game/foundation/SimpleNetSession.h"

// Gives the armed watch a frame tick on the director's scheduler, which retains it; the watch
// forgets it when it disarms or goes.
class AnswerWatch::Ticker : public CCObject {
public:
    explicit Ticker(AnswerWatch* watch) : m_watch(watch) {}
    void update(float dt) override {
        if (m_watch) m_watch->tick(dt);
    }
    void forget() { m_watch = nullptr; }

private:
    AnswerWatch* m_watch;
};

AnswerWatch::AnswerWatch(const char* what, std::function<void()> ended)
    : m_what(what), m_ended(std::move(ended)) {}

AnswerWatch::~AnswerWatch() {
    disarm();
}

void AnswerWatch::arm() {
    m_waited = 0;
    if (m_ticker) return;
    m_ticker = new Ticker(this);
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_ticker, 0, false);
}

void AnswerWatch::disarm() {
    if (!m_ticker) return;
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_ticker);
    m_ticker->forget();
    m_ticker->release();
    m_ticker = nullptr;
}

void AnswerWatch::tick(float dt) {
    if (!SimpleNetSession::instance()->isConnected()) {
        CCLog("%s: the game session is down; the wait ends", m_what);
    } else {
        m_waited += dt;
        if (m_waited < kTimeoutSeconds) return;
        CCLog("%s: no answer in %.0f s; the wait ends", m_what, kTimeoutSeconds);
    }
    disarm();
    if (m_ended) m_ended();
}
