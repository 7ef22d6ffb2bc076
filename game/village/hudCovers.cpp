/*
 * Finds whether visible HUD content overlaps a screen box by walking the node tree depth first and
 * stopping at the first hit.
 */
#include "game/village/hudCovers.h"

#include "engine/CCNode.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCGeometry.h"
#include "engine/extension/CCControl.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"

CCRect screenBoxOf(CCNode* node) {
    const CCSize& size = node->getContentSize();
    // For a turned node this is the upright rectangle around its corners, so it can be larger than
    // the picture.
    return CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                      node->nodeToWorldTransform());
}

bool hudCovers(CCNode* hud, const CCRect& box) {
    if (!hud || !hud->isVisible()) return false;
    const CCSize& size = hud->getContentSize();
    const bool drawn = dynamic_cast<CCSprite*>(hud) || dynamic_cast<CCLabelBMFont*>(hud) ||
                       dynamic_cast<CCControl*>(hud);
    // A node that fails this test is not the end: its children are still tried, as they may reach
    // outside it.
    if (drawn && size.width > 0 && size.height > 0 && screenBoxOf(hud).intersectsRect(box))
        return true;
    if (CCArray* children = hud->getChildren())
        for (CCObject* child : *children)
            if (hudCovers(static_cast<CCNode*>(child), box)) return true;
    return false;
}
