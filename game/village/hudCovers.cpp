#include "game/village/hudCovers.h"

#include <algorithm>

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCGeometry.h"
#include "engine/extension/CCControl.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"

CCRect screenBoxOf(CCNode* node) {
    const CCSize& size = node->getContentSize();
    const CCPoint corners[] = {
        node->convertToWorldSpace(CCPoint(0, 0)),
        node->convertToWorldSpace(CCPoint(size.width, 0)),
        node->convertToWorldSpace(CCPoint(0, size.height)),
        node->convertToWorldSpace(CCPoint(size.width, size.height)),
    };
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const CCPoint& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return CCRect(left, bottom, right - left, top - bottom);
}

bool hudCovers(CCNode* hud, const CCRect& box) {
    if (!hud || !hud->isVisible()) return false;
    const CCSize& size = hud->getContentSize();
    const bool drawn = dynamic_cast<CCSprite*>(hud) || dynamic_cast<CCLabelBMFont*>(hud) ||
                       dynamic_cast<CCControl*>(hud);
    if (drawn && size.width > 0 && size.height > 0 && screenBoxOf(hud).intersectsRect(box))
        return true;
    if (CCArray* children = hud->getChildren())
        for (CCObject* child : *children)
            if (hudCovers(static_cast<CCNode*>(child), box)) return true;
    return false;
}
