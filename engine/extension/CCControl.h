#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/CCProtocols.h"
#include "engine/extension/CCInvocation.h"

class CCArray;
class CCDictionary;

// The events a control sends, one bit each. Operations that take a mask look at the nine
// lowest bits only, lowest first.
enum {
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8,
};
constexpr int kControlEventTotalNumber = 9;

// The state a control is in: exactly one of these.
typedef int CCControlState;
enum {
    CCControlStateNormal = 1 << 0,
    CCControlStateHighlighted = 1 << 1,
    CCControlStateDisabled = 1 << 2,
};

// The base of every touch control: a layer that claims single touches at its own priority
// (1 unless set) and swallows them, keeps enabled, selected and highlighted flags and a state,
// passes its opacity and colour on to its direct children, and sends control events to the
// target-action pairs registered for them. The control owns its dispatch table and the
// invocations in it; targets are not retained, and a target that is destroyed is dropped from
// the table before the table is next used.
class CCControl : public CCLayer, public CCRGBAProtocol {
public:
    CCControl() = default;
    ~CCControl() override;

    uint8_t getOpacity() const override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    ccColor3B getColor() const override { return m_tColor; }
    void setColor(const ccColor3B& color) override;
    bool isOpacityModifyRGB() const override { return m_bIsOpacityModifyRGB; }
    void setOpacityModifyRGB(bool value) override;
    virtual int getDefaultTouchPriority() const { return m_nDefaultTouchPriority; }
    virtual void setDefaultTouchPriority(int priority) { m_nDefaultTouchPriority = priority; }
    virtual CCControlState getState() const { return m_eState; }
    // True: state normal; false: state disabled. Lays the control out.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return m_bEnabled; }
    // Store the flag and lay the control out; the state stays.
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return m_bSelected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return m_bHighlighted; }
    // Lays the control out for its current state; nothing in the base.
    virtual void updateLayout() {}
    bool init() override;

    // Calls the invocations of every event of the mask, lowest bit first, each list in
    // registration order. True when at least one invocation was called, whether or not it
    // had a target.
    virtual bool sendActionsForControlEvents(CCControlEvent controlEvents);
    // One invocation per event of the mask; a pair registered twice is called twice.
    virtual void addTarget(CCObject* target, SEL_CCControlHandler action,
                           CCControlEvent controlEvents);
    // For each event of the mask: a null target and action empty its list; otherwise the
    // invocations whose target (when given) and action (when given) match go.
    virtual void removeTarget(CCObject* target, SEL_CCControlHandler action,
                              CCControlEvent controlEvents);
    // The touch's GL location in this control's space.
    virtual CCPoint getTouchLocation(CCTouch* touch);
    // Whether the touch lies in the control's bounding box (edges included); never without a
    // parent.
    virtual bool isTouchInside(CCTouch* touch);

    void onEnter() override { CCLayer::onEnter(); }
    void onExit() override { CCLayer::onExit(); }
    // Targeted, at the default touch priority, swallowing.
    void registerWithTouchDispatcher() override;

    // The invocations registered for one event bit (made empty on the first ask), without
    // those whose target is gone.
    CCArray* dispatchListForControlEvent(CCControlEvent controlEvent);

protected:
    uint8_t m_cOpacity = 0;
    ccColor3B m_tColor = {0, 0, 0};
    bool m_bIsOpacityModifyRGB = false;
    int m_nDefaultTouchPriority = 0;
    CCControlState m_eState = CCControlStateNormal;
    bool m_bEnabled = false;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    CCDictionary* m_pDispatchTable = nullptr;  // event bit -> CCArray of CCInvocation; owned
};
