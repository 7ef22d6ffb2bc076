#include "game/ui/SettingsWriteNotice.h"

#include <string>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/StringTable.h"
#include "game/ui/CommonMsgboxEx.h"

void SettingsWriteNotice::install() {
    CCUserDefault::setWriteFaultListener([](const std::string&) {
        // The store fails inside whatever saved: a button's answer, a message's handler, a
        // scene change. The box waits for the next frame and the scene running then.
        auto* notice = new SettingsWriteNotice();
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(SettingsWriteNotice::show), notice, 0, false);
        notice->release();  // the timer holds it
    });
}

void SettingsWriteNotice::uninstall() {
    CCUserDefault::setWriteFaultListener(nullptr);
}

void SettingsWriteNotice::show(float) {
    retain();
    CCDirector* director = CCDirector::sharedDirector();
    director->getScheduler()->unscheduleSelector(schedule_selector(SettingsWriteNotice::show),
                                                 this);
    if (!CommonMsgboxEx::show(director->getRunningScene(), kBoxTag,
                              StringTable::shared().get("warning"),
                              StringTable::shared().get("settings_not_saved")))
        CCLog("SettingsWriteNotice: the notice that the settings are not saved cannot be shown");
    release();
}
