#include "game/ui/LostConnectionNotice.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/platform/CCMessageBox.h"
#include "game/data/SynchronizationFlow.h"
#include "game/data/languageText.h"
#include "game/data/showSynchronization.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/TouchesMonitor.h"

namespace {
CommonMsgboxEx* openLoginNotice(CCNode* view, const char* textKey) {
    // A session closed on the way to a synchronisation already requested (an account switch)
    // is not lost: the screen replaces this scene, with any notice in it, and its login brings
    // the next session. Telling it would offer a second login.
    if (SynchronizationRequests::instance()->requestedOnRunningScene()) {
        CCLog("The %s notice is not told: a synchronisation is under way", textKey);
        return nullptr;
    }
    // The built-in texts where the string table lacks them: a damaged string file must not
    // leave the player a key in place of the way back.
    const std::string title = languageText("notice");
    const std::string text = languageText(textKey);
    if (CommonMsgboxEx* box = CommonMsgboxEx::show(view, TouchesMonitor::kIdleBoxTag, title, text))
        return box;
    // A session that is gone leaves nothing to play: without the box's OK the player would
    // stay on a dead screen.
    CCLog("The %s notice cannot be opened: a native box tells it", textKey);
    CCMessageBox(text.c_str(), title.c_str(), languageText("box_ok").c_str());
    showSynchronization(SynchronizationFlow::kLogin, 0);
    return nullptr;
}
}  // namespace

CommonMsgboxEx* openLostConnectionNotice(CCNode* view) {
    return openLoginNotice(view, "notice_text");
}

CommonMsgboxEx* openIdleNotice(CCNode* view) {
    return openLoginNotice(view, "notice_idle");
}

bool isLostConnectionAnswer(CCNode* view, int32_t tag) {
    return tag == TouchesMonitor::kIdleBoxTag && view &&
           dynamic_cast<CommonMsgboxEx*>(view->getChildByTag(TouchesMonitor::kIdleBoxTag));
}
