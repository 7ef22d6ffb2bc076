#pragma once
#include "engine/core/CCGeometry.h"

class CCEvent;
class CCSet;
class CCTouch;

// The phases of a touch, in the order a gesture goes through them.
enum ccTouchType {
    CCTOUCHBEGAN = 0,
    CCTOUCHMOVED = 1,
    CCTOUCHENDED = 2,
    CCTOUCHCANCELLED = 3,
};

// The receiver of touches: targeted receivers get one touch at a time (ccTouch*), standard
// receivers the whole set of a phase (ccTouches*). The touch area, in GL coordinates, is where
// a beginning touch must lie for a targeted receiver to be offered it; the zero rectangle means
// anywhere. Every implementer is also a CCObject, which the dispatcher retains while it is
// registered.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    // Answering true claims the touch: its later phases come to this receiver.
    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event) { return false; }
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) {}
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event) {}
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) {}

    virtual void ccTouchesBegan(CCSet* touches, CCEvent* event) {}
    virtual void ccTouchesMoved(CCSet* touches, CCEvent* event) {}
    virtual void ccTouchesEnded(CCSet* touches, CCEvent* event) {}
    virtual void ccTouchesCancelled(CCSet* touches, CCEvent* event) {}

    // Whether a GL point lies in the touch area, edges included.
    virtual bool containsTouchPoint(const CCPoint& point) const;
    virtual void setTouchRect(const CCRect& rect) { m_touchRect = rect; }
    const CCRect& getTouchRect() const { return m_touchRect; }

protected:
    CCRect m_touchRect;
};

// The one optional filter of the touch dispatcher, asked about every touch of every phase
// before any targeted receiver sees it.
class CCTargetedTouchFilterDelegate {
public:
    virtual ~CCTargetedTouchFilterDelegate() = default;
    // True holds the touch back from every targeted receiver in this phase (a ccTouchType).
    virtual bool filterTouch(int phase, CCTouch* touch) = 0;
};
