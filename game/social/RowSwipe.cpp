#include "game/social/RowSwipe.h"

#include <cmath>

#include "engine/CCNode.h"
#include "engine/CCTouch.h"

bool RowSwipe::isIn(CCNode* node, CCTouch* touch) {
    if (!node || !touch) return false;
    const CCPoint at = node->convertToNodeSpaceAR(touch->getLocation());
    const CCSize size = node->getContentSize();
    return CCRect(-size.width / 2, -size.height / 2, size.width, size.height).containsPoint(at);
}

// A new touch starts a new gesture: a move left over from a touch that ended outside the row
// does not turn the next tap into a swipe.
void RowSwipe::begin(CCTouch* touch) {
    m_touch = touch;
    m_start = touch->getLocation();
    m_moved = false;
}

RowSwipe::Release RowSwipe::release(CCTouch* touch) {
    Release result = Release::kTap;
    if (m_moved) {
        const CCPoint end = touch->getLocation();
        const bool across = std::fabs(m_start.x - end.x) > std::fabs(m_start.y - end.y);
        result = across && m_start.x != 0 && m_start.y != 0 ? Release::kSwipe : Release::kDrag;
    }
    drop(true);
    return result;
}

void RowSwipe::drop(bool clearAll) {
    m_touch = nullptr;
    if (!clearAll) return;
    m_moved = false;
    m_start = CCPointZero;
}
