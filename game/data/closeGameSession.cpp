/*
 * Closes the one shared network session, so callers need no handle.
 */
#include "game/data/closeGameSession.h"

#include "game/foundation/SimpleNetSession.h"

void closeGameSession() {
    SimpleNetSession::instance()->close();
}
