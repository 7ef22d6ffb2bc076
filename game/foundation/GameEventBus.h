#pragma once
#include <cstddef>
#include <map>
#include <utility>

#include "game/foundation/GameEvent.h"
#include "game/foundation/HandlerList.h"
#include "game/foundation/MemberHandler.h"
#include "game/foundation/f_singleton.h"

// A game-event handler: a member function taking the posted record.
using GameEventHandler = MemberHandler<void(const GameEvent&)>;

// The in-process publish and subscribe channel between the state managers and the screens:
// a post calls every handler of the event's id at once, in subscription order. Subscribing a
// handler twice, or unsubscribing one that is not subscribed, is a programming error and traps.
// Main thread only. An id's list, once made, stays until the bus goes; the handlers' objects
// belong to their subscribers.
class GameEventBus : public f_singleton<GameEventBus, static_instance_policy> {
public:
    GameEventBus() = default;

    void subscribe(GameEventId id, const GameEventHandler& handler);
    template <class C, class O>
    void subscribe(GameEventId id, O* object, void (C::*function)(const GameEvent&)) {
        subscribe(id, GameEventHandler(object, function));
    }

    void unsubscribe(GameEventId id, const GameEventHandler& handler);
    template <class C, class O>
    void unsubscribe(GameEventId id, O* object, void (C::*function)(const GameEvent&)) {
        unsubscribe(id, GameEventHandler(object, function));
    }

    // Subscribes (on) or unsubscribes each {id, member function} of the object's table.
    template <class C, class O, size_t N>
    void setSubscribed(O* object,
                       const std::pair<GameEventId, void (C::*)(const GameEvent&)> (&table)[N],
                       bool on) {
        for (const auto& [id, function] : table) {
            if (on)
                subscribe(id, object, function);
            else
                unsubscribe(id, object, function);
        }
    }

    // Calls the handlers of event.id with the record. After each call the walk goes on with the
    // handler that now follows the one called: handlers subscribed during the post are
    // reached, handlers unsubscribed before they were reached are not, and a handler may
    // unsubscribe itself. Posts nest.
    void post(const GameEvent& event);

private:
    std::map<GameEventId, HandlerList<GameEventHandler>> m_lists;
};
