#pragma once
#include <vector>

#include "engine/CCTouch.h"
#include "engine/CCTouchDelegateProtocol.h"
#include "engine/core/CCObject.h"

class CCArray;
class CCSet;
class CCTouchHandler;

// How the GL view hands over the touches of one phase.
class EGLTouchDelegate {
public:
    virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
    virtual ~EGLTouchDelegate() = default;
};

// Priority of menus among targeted receivers: ahead of layers, controls and scroll views.
constexpr int kCCMenuHandlerPriority = -128;

// Receives the touch sets of the GL view and offers them to the registered receivers, lower
// priorities first and, among equal priorities, the latest registration first. Targeted
// receivers are offered each touch, may claim it at its beginning (when it lies in their touch
// area) and may swallow it; standard receivers then get what is left of the set. An optional
// filter is asked about each touch before the targeted receivers. Registrations made while a
// dispatch runs are queued and take effect at its end. The handler lists and queues retain
// their handlers, which retain their receivers; the filter is not owned. The director owns the
// one dispatcher.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    ~CCTouchDispatcher() override;
    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    // While off, every touch set handed over is dropped.
    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }

    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();

    CCTargetedTouchFilterDelegate* getTargetedTouchFilter() const { return m_pTargetedTouchFilter; }
    void setTargetedTouchFilter(CCTargetedTouchFilterDelegate* filter) {
        m_pTargetedTouchFilter = filter;
    }

    // The registered handlers in the order they are offered touches.
    CCArray* getTargetedHandlers() const { return m_pTargetedHandlers; }
    CCArray* getStandardHandlers() const { return m_pStandardHandlers; }

    // Offers one phase (a ccTouchType) of the set to the receivers.
    void touches(CCSet* touches, CCEvent* event, int phase);

    void touchesBegan(CCSet* touches, CCEvent* event) override;
    void touchesMoved(CCSet* touches, CCEvent* event) override;
    void touchesEnded(CCSet* touches, CCEvent* event) override;
    void touchesCancelled(CCSet* touches, CCEvent* event) override;

private:
    CCArray* listFor(CCTouchHandler* handler) const;
    void forceAddHandler(CCTouchHandler* handler, CCArray* handlers);
    void forceRemoveDelegate(CCTouchDelegate* delegate);
    void addHandler(CCTouchHandler* handler);
    void offerToTargeted(CCTouch* touch, CCEvent* event, int phase, CCSet* remaining);
    void offerToStandard(CCSet* touches, CCEvent* event, int phase);
    void applyQueuedChanges();

    CCArray* m_pTargetedHandlers = nullptr;  // owned
    CCArray* m_pStandardHandlers = nullptr;  // owned
    bool m_bLocked = false;  // set while a dispatch runs; registrations are then queued
    bool m_bToAdd = false;
    bool m_bToRemove = false;
    CCArray* m_pHandlersToAdd = nullptr;               // owned
    std::vector<CCTouchDelegate*> m_handlersToRemove;  // not retained: their handlers hold them
    bool m_bToQuit = false;
    bool m_bDispatchEvents = false;
    CCTargetedTouchFilterDelegate* m_pTargetedTouchFilter = nullptr;
};
