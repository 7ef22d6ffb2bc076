#include "game/data/reportDamagedData.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCMessageBox.h"
#include "game/data/fillPlaceholder.h"
#include "game/data/nativeBoxText.h"

void reportDamagedData(const std::string& path, const DamagedDataConsequence& consequence) {
    CCLog("data: %s is missing or damaged: %s", path.c_str(), consequence.english);
    if (!CCFileUtils::isPopupNotify()) return;
    if (!CCFileUtils::sharedFileUtils()->firstToldDamaged(path)) {
        CCLog("data: %s was told already", path.c_str());
        return;
    }
    const std::string damaged =
        nativeBoxText("damaged_data", "The game's data is damaged (%s cannot be read).");
    const std::string message = fillPlaceholder(damaged, 's', path) + " " +
                                nativeBoxText(consequence.key, consequence.english);
    CCMessageBox(message.c_str(), nativeBoxText("notice", "Notification").c_str());
}
