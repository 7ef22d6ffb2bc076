/*
 * Keeps one handler list per event id and calls its live handlers synchronously when a record is
 * posted, with misuse trapped rather than ignored.
 */
#include "game/foundation/GameEventBus.h"

#include "engine/core/CCTrap.h"

void GameEventBus::subscribe(GameEventId id, const GameEventHandler& handler) {
    auto& list = m_lists[id];
    if (list.find(handler) != list.size()) CC_TRAP("an event handler subscribed twice");
    list.append(handler);
}

void GameEventBus::unsubscribe(GameEventId id, const GameEventHandler& handler) {
    auto it = m_lists.find(id);
    if (it == m_lists.end()) CC_TRAP("unsubscribe from an event never subscribed");
    const size_t position = it->second.find(handler);
    if (position == it->second.size()) CC_TRAP("unsubscribe of a handler not subscribed");
    it->second.remove(position);
}

void GameEventBus::post(const GameEvent& event) {
    auto it = m_lists.find(event.id);
    if (it == m_lists.end()) return;
    auto& list = it->second;
    HandlerList<GameEventHandler>::Walk open(list);
    for (size_t position = list.nextLive(0); position < list.size();
         position = list.nextLive(position + 1)) {
        // The handler is copied because the call may subscribe another to the same id, and the
        // growing vector could then move its slots and leave a reference dangling.
        const GameEventHandler handler = list.at(position);
        handler(event);
    }
}
