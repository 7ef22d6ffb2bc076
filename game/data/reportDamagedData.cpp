#include "game/data/reportDamagedData.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCMessageBox.h"

void reportDamagedData(const std::string& path, const char* consequence) {
    CCLog("data: %s is missing or damaged: %s", path.c_str(), consequence);
    if (!CCFileUtils::isPopupNotify()) return;
    const std::string message =
        "The game's data is damaged (" + path + " cannot be read). " + consequence;
    CCMessageBox(message.c_str(), "Notification");
}
