#include "game/ui/CommonMsgboxEx.h"

#include <cstring>

#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/showMsgbox.h"

CommonMsgboxEx* CommonMsgboxEx::create() {
    return UIFactory::createInitialised<CommonMsgboxEx>();
}

CommonMsgboxEx* CommonMsgboxEx::show(CCNode* parent, int32_t tag, const std::string& title,
                                     const std::string& text) {
    return showMsgbox<CommonMsgboxEx, CommonMsgboxExLoader>(
        "layout/interface/tyjm_xg.ccbi", "CommonMsgboxEx", parent, tag, title, text);
}

SEL_CCControlHandler CommonMsgboxEx::onResolveCCBCCControlSelector(CCObject* target,
                                                                   const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedOK") == 0)
        return static_cast<SEL_CCControlHandler>(&CommonMsgboxEx::onClickedOK);
    return nullptr;
}

// A subscriber may take the box off its parent while it answers (a scene change): the box is
// held until it has closed.
void CommonMsgboxEx::onClickedOK(CCObject* sender, CCControlEvent event) {
    retain();
    GameEventBus::instance()->post(MsgboxExResultEvent(getTag()));
    close();
    release();
}
