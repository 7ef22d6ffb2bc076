#pragma once
#include "engine/CCObject.h"
#include "engine/CCTouch.h"

class CCSet;

// How the GL view hands over the touches of one phase.
class EGLTouchDelegate {
public:
    virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
    virtual ~EGLTouchDelegate() = default;
};

// Receives the touch sets of the GL view and offers them to the registered receivers.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    bool init();
    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }

    void touchesBegan(CCSet* touches, CCEvent* event) override {}
    void touchesMoved(CCSet* touches, CCEvent* event) override {}
    void touchesEnded(CCSet* touches, CCEvent* event) override {}
    void touchesCancelled(CCSet* touches, CCEvent* event) override {}

private:
    bool m_bDispatchEvents = false;
};
