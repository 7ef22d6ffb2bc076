/*
 * Posts the player's answer as an event with 1 for OK or 0 for cancel, the box's tag and the box
 * itself, then closes. A box tagged kLostDefenceTag also settles the pending warning in
 * DefenceTimeManager: OK calls clearIfLost, while cancel and a touch outside set lostPending to
 * zero.
 */
#include "game/ui/CommonMsgbox.h"

#include "game/data/DefenceTimeManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/showMsgbox.h"

CommonMsgbox* CommonMsgbox::create() {
    return UIFactory::createInitialised<CommonMsgbox>();
}

CommonMsgbox* CommonMsgbox::show(CCNode* parent, int32_t tag, const std::string& title,
                                 const std::string& content) {
    return showMsgbox<CommonMsgbox, CommonMsgboxLoader>(
        "layout/interface/tyjm.ccbi", "CommonMsgbox", parent, tag, title, content);
}

void CommonMsgbox::onTouchOutside() {
    // Done before the base class handles the touch; this override itself posts no result event.
    dropLostDefenceWarning();
    PopLayer::onTouchOutside();
}

const LayoutButton<CommonMsgbox> CommonMsgbox::kButtons[] = {
    {"onClickedOK", &CommonMsgbox::onClickedOK},
    {"onClickedCancel", &CommonMsgbox::onClickedCancel},
};

// A subscriber may take the box off its parent while it answers: the box is held until it has
// closed.
void CommonMsgbox::onClickedOK(CCObject* sender, CCControlEvent event) {
    retain();
    GameEventBus::instance()->post(MsgboxResultEvent(1, getTag(), this));
    // This follows the post, and the tag can still be read because of the retain above.
    if (getTag() == kLostDefenceTag) DefenceTimeManager::instance()->clearIfLost();
    close();
    release();
}

void CommonMsgbox::onClickedCancel(CCObject* sender, CCControlEvent event) {
    retain();
    GameEventBus::instance()->post(MsgboxResultEvent(0, getTag(), this));
    dropLostDefenceWarning();
    close();
    release();
}

void CommonMsgbox::dropLostDefenceWarning() const {
    if (getTag() == kLostDefenceTag) DefenceTimeManager::instance()->lostPending = 0;
}
