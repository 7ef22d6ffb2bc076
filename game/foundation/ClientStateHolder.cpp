/*
 * Base construction lists the holder before its derived part exists; base destruction unlists it.
 */
#include "game/foundation/ClientStateHolder.h"

#include "game/foundation/ClientStateRegistry.h"

ClientStateHolder::ClientStateHolder() {
    ClientStateRegistry::instance()->join(this);
}

ClientStateHolder::~ClientStateHolder() {
    ClientStateRegistry::instance()->leave(this);
}
