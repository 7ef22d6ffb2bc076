/*
 * Hands a page to the desktop or to the account platform and returns whether it was taken. A
 * failure posts a notice on the game's event bus, its text looked up in the string table.
 */
#include "game/ui/openExternalPage.h"

#include "engine/platform/CCOpenURL.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

namespace {

// The centre notice's flag of a refusal: drawn as a warning.
constexpr int32_t kWarning = 0;

void tell(const char* key) {
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), kWarning));
}

}  // namespace

bool openExternalPage(const std::string& address) {
    if (CCOpenURL(address)) return true;
    tell("page_not_opened");
    return false;
}

bool openPlatformForum() {
    AccountPlatformActionDelegate* delegate = AccountPlatform::instance()->delegate();
    // A missing delegate and a refusal by openForum end in the same notice.
    if (delegate && delegate->openForum()) return true;
    tell("forum_not_available");
    return false;
}
