#include "game/foundation/GameEvent.h"

GameEventId nextGameEventId() {
    // Function-local so that it starts at 0 before the first event type's static asks for it,
    // whatever order the translation units are initialised in.
    static GameEventId counter = 0;
    return counter++;
}
