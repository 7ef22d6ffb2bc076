/*
 * Tells the player about data files that failed to load, building each box from languageText and
 * the file's path. reportUnloadedData sorts out missing files and passes the rest to
 * reportDamagedData.
 */
#include "game/data/reportDamagedData.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCMessageBox.h"
#include "game/data/PopupNotifySuspension.h"
#include "game/data/fillPlaceholder.h"
#include "game/data/languageText.h"

void reportDamagedData(const std::string& path, const DamagedDataConsequence& consequence) {
    // The log is in English whatever the game's language. The key needs a built-in text, or null
    // would be printed here.
    CCLog("data: %s is missing or damaged: %s", path.c_str(),
          builtInText(consequence.key, TextLanguage::kEnglish));
    if (!CCFileUtils::isPopupNotify()) return;
    // Asked only after the popup test, so a report made while boxes are off does not use up the
    // file's one box.
    if (!CCFileUtils::sharedFileUtils()->firstToldDamaged(path)) {
        CCLog("data: %s was told already", path.c_str());
        return;
    }
    const std::string message = fillPlaceholder(languageText("damaged_data"), 's', path) + " " +
                                languageText(consequence.key);
    CCMessageBox(message.c_str(), languageText("notice").c_str(), languageText("box_ok").c_str());
}

void reportUnreadFile(const std::string& path) {
    const std::string message = fillPlaceholder(languageText("file_read_failed"), 's', path);
    CCMessageBox(message.c_str(), languageText("notification").c_str(),
                 languageText("box_ok").c_str());
}

void reportUnloadedData(const std::string& path, const DamagedDataConsequence& consequence,
                        IFS* fileSystem) {
    bool there;
    {
        // The inner block ends the suspension before reportDamagedData tests isPopupNotify;
        // otherwise its box would be suppressed.
        PopupNotifySuspension quiet;  // the look only: a missing file was told by its read
        // An empty file has size 0 and counts as present.
        there = (fileSystem ? fileSystem : defaultFileSystem())->size(path.c_str()) >= 0;
    }
    if (there) reportDamagedData(path, consequence);
}
