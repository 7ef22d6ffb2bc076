#pragma once
#include "game/data/ContestEntry.h"
#include "game/foundation/GameEvent.h"

// A contest list arrived (asked for by the hub's contest door or by a change of opponents): the
// hub fills its contest page from it. The list lives only while the event is posted.
struct ContestDataEvent : GameEvent {
    static const GameEventId kId;
    explicit ContestDataEvent(const ContestList& l) : GameEvent{kId}, list(l) {}
    const ContestList& list;
};
