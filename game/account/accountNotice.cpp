/*
 * Looks up the key's text and posts it with the flag on the event bus, so callers need no view to
 * show it in.
 */
#include "game/account/accountNotice.h"

#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

void accountNotice(const char* key, int32_t flag) {
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), flag));
}
