#pragma once
#include <memory>

#include "game/foundation/GameEventBus.h"

// A deferred action: a game event kept as a copy, posted later when what stood in its way is
// gone (fire with true) or dropped (fire with false). Its keeper owns it.
class IEventCache {
public:
    virtual ~IEventCache() = default;
    virtual void fire(bool post) = 0;
};

// The cache of one event record of type E (its id first, then its payload).
template <class E>
class GameEventCacheWarper : public IEventCache {
public:
    explicit GameEventCacheWarper(const E& event) : m_event(event) {}

    void fire(bool post) override {
        if (post) GameEventBus::instance()->post(m_event);
    }

    const E& event() const { return m_event; }

private:
    E m_event;
};

// The creator of every deferred event type: a new cache holding a copy of the record.
template <class E>
std::unique_ptr<IEventCache> cacheEvent(const E& event) {
    return std::make_unique<GameEventCacheWarper<E>>(event);
}
