/*
 * Stores touch points as the view delivers them and converts them to GL coordinates on each
 * request.
 */
#include "engine/CCTouch.h"

#include "engine/CCDirector.h"

CCPoint CCTouch::getLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const {
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getDelta() const {
    return getLocation() - getPreviousLocation();
}

void CCTouch::setTouchInfo(int id, float x, float y) {
    m_nId = id;
    // Must come before m_point is overwritten, or both would hold the new location.
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
}
