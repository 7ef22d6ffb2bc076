/*
 * Tests whether a point lies in a receiver's touch area.
 */
#include "engine/CCTouchDelegateProtocol.h"

bool CCTouchDelegate::containsTouchPoint(const CCPoint& point) const {
    // Tested first, as the zero rectangle stands for no limit.
    if (m_touchRect.equals(CCRectZero)) return true;
    return m_touchRect.containsPoint(point);
}
