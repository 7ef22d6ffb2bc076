#pragma once
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

// Unused event argument of the touch operations: the GL view passes none.
class CCEvent : public CCObject {};

// One finger on the screen. Its id is the slot number (0 to 4) the GL view gave it; its
// locations are in design points with the origin at the top left.
class CCTouch : public CCObject {
public:
    int getID() const { return m_nId; }
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    // The location with y measured from the bottom.
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getDelta() const;
    // Moves the current location to the previous one and stores the new one.
    void setTouchInfo(int id, float x, float y);

private:
    int m_nId = 0;
    CCPoint m_point;
    CCPoint m_prevPoint;
};
