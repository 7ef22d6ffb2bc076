/*
 * Stays subscribed to the exchange result for its whole life, so the handler's this pointer is
 * valid whenever a result arrives. Each result uses up the kept action, if there is one.
 */
#include "game/foundation/ExchangeWaiter.h"

#include "engine/core/CCCommon.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

ExchangeWaiter::ExchangeWaiter() {
    GameEventBus::instance()->subscribe(ExchangeResultEvent::kId, this,
                                        &ExchangeWaiter::onExchangeResult);
}

ExchangeWaiter::~ExchangeWaiter() {
    GameEventBus::instance()->unsubscribe(ExchangeResultEvent::kId, this,
                                          &ExchangeWaiter::onExchangeResult);
}

void ExchangeWaiter::open(std::unique_ptr<IEventCache> action, const ExchangeRequest& request) {
    // Kept before the opener runs, so a result posted from within it finds the action. Without an
    // opener the action still waits.
    m_action = std::move(action);
    if (m_opener)
        m_opener(request);
    else
        CCLog("ExchangeWaiter: no exchange box to open for \"%s\"", request.titleKey.c_str());
}

void ExchangeWaiter::onExchangeResult(const GameEvent& event) {
    // Taken out before it fires: the fired event's handler may keep a new action here.
    std::unique_ptr<IEventCache> action = std::move(m_action);
    if (action) action->fire(static_cast<const ExchangeResultEvent&>(event).ok != 0);
}
