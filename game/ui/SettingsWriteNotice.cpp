#include "game/ui/SettingsWriteNotice.h"

#include <string>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CommonMsgboxEx.h"

void SettingsWriteNotice::install() {
    CCUserDefault::setWriteFaultListener([](const std::string&) {
        // The store fails inside whatever saved: a button's answer, a message's handler, a
        // scene change. The box waits for the next frame and the scene running then.
        auto* notice = new SettingsWriteNotice();
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(SettingsWriteNotice::watch), notice, 0, false);
        notice->release();  // the timer holds it
    });
}

void SettingsWriteNotice::uninstall() {
    CCUserDefault::setWriteFaultListener(nullptr);
}

SettingsWriteNotice::SettingsWriteNotice() {
    GameEventBus::instance()->subscribe(MsgboxExResultEvent::kId, this,
                                        &SettingsWriteNotice::onMsgboxExResult);
}

SettingsWriteNotice::~SettingsWriteNotice() {
    GameEventBus::instance()->unsubscribe(MsgboxExResultEvent::kId, this,
                                          &SettingsWriteNotice::onMsgboxExResult);
}

void SettingsWriteNotice::onMsgboxExResult(const GameEvent& event) {
    if (static_cast<const MsgboxExResultEvent&>(event).tag == kBoxTag) m_closed = true;
}

void SettingsWriteNotice::finish() {
    retain();  // the timer held the last reference
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(SettingsWriteNotice::watch), this);
    release();
}

void SettingsWriteNotice::watch(float) {
    if (m_closed) {
        finish();
        return;
    }
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    // During a transition the scene that follows will have it.
    if (!running || running->isTransition()) return;
    if (dynamic_cast<CommonMsgboxEx*>(running->getChildByTag(kBoxTag))) return;  // open there
    // Not shown yet, or its scene was replaced with the box still open.
    if (!CommonMsgboxEx::show(running, kBoxTag, StringTable::shared().get("warning"),
                              StringTable::shared().get("settings_not_saved"))) {
        CCLog("SettingsWriteNotice: the notice that the settings are not saved cannot be shown");
        finish();
    }
}
