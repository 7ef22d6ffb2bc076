#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/foundation/GameEvent.h"
#include "game/foundation/IEventCache.h"
#include "game/foundation/f_singleton.h"

// What the resource exchange box shows: its title key, the resource that is short (0 gold,
// 1 wood, 2 meat), the diamond price of the shortfall and the shortfall itself.
struct ExchangeRequest {
    std::string titleKey;
    int32_t resourceType = 0;
    int32_t price = 0;
    int32_t shortfall = 0;
};

// Keeps the one action that waits for a resource exchange: open keeps it (dropping an earlier
// one unfired) and asks the box to open; the box's answer, ExchangeResultEvent, fires it with
// the answer (posted when the shortfall was bought, dropped otherwise). Owns the kept action.
// Main thread only.
class ExchangeWaiter : public f_singleton<ExchangeWaiter, static_instance_policy> {
public:
    // Opens the shortage box for a request; set by the screens that draw the box.
    using BoxOpener = std::function<void(const ExchangeRequest&)>;

    ExchangeWaiter();
    ~ExchangeWaiter();

    void open(std::unique_ptr<IEventCache> action, const ExchangeRequest& request);
    // Keeps a copy of the event as the waiting action.
    template <class E>
    void open(const E& event, const ExchangeRequest& request) {
        open(cacheEvent(event), request);
    }

    void setBoxOpener(BoxOpener opener) { m_opener = std::move(opener); }
    bool holdsAction() const { return m_action != nullptr; }

private:
    void onExchangeResult(const GameEvent& event);

    std::unique_ptr<IEventCache> m_action;
    BoxOpener m_opener;
};
