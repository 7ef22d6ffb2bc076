#include "game/ui/CommonMsgboxEx.h"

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

const LayoutButton<CommonMsgboxEx> CommonMsgboxEx::kButtons[] = {
    {"onClickedOK", &CommonMsgboxEx::onClickedOK},
};

// A subscriber may take the box off its parent while it answers (a scene change): the box is
// held until it has closed.
void CommonMsgboxEx::onClickedOK(CCObject* sender, CCControlEvent event) {
    retain();
    GameEventBus::instance()->post(MsgboxExResultEvent(getTag()));
    close();
    release();
}
