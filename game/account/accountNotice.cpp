#include "game/account/accountNotice.h"

#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

void accountNotice(const char* key) {
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
}
