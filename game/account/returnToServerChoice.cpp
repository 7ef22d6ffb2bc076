/*
 * Replaces the running scene with a new server choice and puts the message box on that new scene,
 * so the text is not lost with the old one.
 */
#include "game/account/returnToServerChoice.h"

#include "engine/core/CCCommon.h"
#include "game/account/SelelctServerScene.h"
#include "game/account/switchScene.h"
#include "game/data/StringTable.h"
#include "game/ui/CommonMsgboxEx.h"

void returnToServerChoice(const char* why) {
    CCLog("login: %s; back to the server choice", why);
    CCScene* choice = SelelctServerScene::create();
    switchScene(choice, true);
    CommonMsgboxEx::show(choice, 0, StringTable::shared().get("notice"),
                         StringTable::shared().get(why));
}
