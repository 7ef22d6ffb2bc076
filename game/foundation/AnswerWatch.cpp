#include "game/foundation/AnswerWatch.h"

#include <utility>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCObject.h"
#include "game/foundation/SimpleNetSession.h"

// Gives the armed watch a frame tick. The scheduler it is scheduled on holds it alone, so it
// goes when the watch unschedules it or when the scheduler goes with its director; in the
// latter case it tells the watch, which then no longer points at either.
class AnswerWatch::Ticker : public CCObject {
public:
    explicit Ticker(AnswerWatch* watch) : m_watch(watch) {}
    ~Ticker() override {
        if (m_watch) m_watch->tickerGone();
    }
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
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    if (m_ticker && m_scheduler == scheduler) return;
    disarm();
    m_ticker = new Ticker(this);
    m_scheduler = scheduler;
    m_scheduler->scheduleUpdateForTarget(m_ticker, 0, false);
    m_ticker->release();
}

void AnswerWatch::disarm() {
    if (!m_ticker) return;
    // Forgotten first: unscheduled outside the scheduler's update, the tick goes at once.
    Ticker* ticker = m_ticker;
    CCScheduler* scheduler = m_scheduler;
    ticker->forget();
    m_ticker = nullptr;
    m_scheduler = nullptr;
    scheduler->unscheduleUpdateForTarget(ticker);
}

void AnswerWatch::tickerGone() {
    CCLog("%s: the director went while the wait ran; the wait is dropped", m_what);
    m_ticker = nullptr;
    m_scheduler = nullptr;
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

void AnswerWatch::loseSilentSession(const char* what) {
    SimpleNetSession* session = SimpleNetSession::instance();
    if (!session->isConnected()) return;
    CCLog("%s: the game server left it unanswered; the connection is treated as lost", what);
    session->close();
}
