/*
 * Slides a form's pad up when the keyboard would cover its field, and back down afterwards.
 */
#include "game/ui/liftAboveKeyboard.h"

#include "engine/CCActionInterval.h"
#include "engine/CCIMEDelegate.h"
#include "engine/CCNode.h"
#include "game/ui/nodeRectInWorld.h"

void liftAboveKeyboard(CCNode* pad, const CCPoint& saved, CCNode* field,
                       const CCIMEKeyboardNotificationInfo& info) {
    const CCRect box = nodeRectInWorld(field);
    if (!box.intersectsRect(info.end)) return;
    // The target is counted from the saved position. A keyboard top at 300 and a field bottom at
    // 100 lift the pad to saved.y + 200.
    pad->runAction(CCMoveTo::create(
        info.duration, CCPoint(saved.x, saved.y + info.end.getMaxY() - box.getMinY())));
}

void lowerFromKeyboard(CCNode* pad, const CCPoint& saved,
                       const CCIMEKeyboardNotificationInfo& info) {
    pad->runAction(CCMoveTo::create(info.duration, saved));
}
