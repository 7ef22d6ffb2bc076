#include "game/ui/addChildAligned.h"

#include <cmath>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"

namespace {
// A layer within this many points of the window on both sides counts as full-screen.
constexpr float kFullScreenSlack = 2.0f;
}  // namespace

CCNode* addChildAligned(CCNode* parent, CCNode* child, int hAlign, int vAlign,
                        const CCPoint& offset) {
    CCDirector* director = CCDirector::sharedDirector();
    CCSize size = parent->getContentSize();
    CCPoint pt = offset;
    const CCSize& win = director->getWinSize();
    if (dynamic_cast<CCLayer*>(parent) && std::fabs(size.width - win.width) < kFullScreenSlack &&
        std::fabs(size.height - win.height) < kFullScreenSlack) {
        size = director->getVisibleSize();
        const CCPoint origin = director->getVisibleOrigin();
        pt = CCPoint(origin.x + offset.x, origin.y + offset.y);
    }
    parent->addChild(child);

    CCPoint anchor(0, 0);
    CCPoint position(pt.x, parent->getContentSize().height - pt.y);
    switch (hAlign) {
        case 1:
            anchor.x = 0.5f;
            position.x += size.width / 2;
            break;
        case 2:
            anchor.x = 1;
            position.x += size.width;
            break;
        default: break;
    }
    switch (vAlign) {
        case 0: anchor.y = 1; break;
        case 1:
            anchor.y = 0.5f;
            position.y -= size.height / 2;
            break;
        case 2: position.y -= size.height; break;
        default: break;
    }
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    return child;
}
