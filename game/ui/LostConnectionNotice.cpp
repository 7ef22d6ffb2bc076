#include "game/ui/LostConnectionNotice.h"

#include "engine/core/CCCommon.h"
#include "game/data/StringTable.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/TouchesMonitor.h"

CommonMsgboxEx* openLostConnectionNotice(CCNode* view) {
    CommonMsgboxEx* box =
        CommonMsgboxEx::show(view, TouchesMonitor::kIdleBoxTag, StringTable::shared().get("notice"),
                             StringTable::shared().get("notice_text"));
    if (!box) CCLog("The lost-connection notice cannot be opened");
    return box;
}

bool isLostConnectionAnswer(CCNode* view, int32_t tag) {
    return tag == TouchesMonitor::kIdleBoxTag && view &&
           dynamic_cast<CommonMsgboxEx*>(view->getChildByTag(TouchesMonitor::kIdleBoxTag));
}
