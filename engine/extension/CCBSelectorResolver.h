#pragma once
#include "engine/nodes/CCMenuItem.h"

class CCObject;
class CCString;

// The handler of control events: (sender, the event bits); as the controls declare it.
typedef unsigned int CCControlEvent;
typedef void (CCObject::*SEL_CCControlHandler)(CCObject* sender, CCControlEvent event);

// Finds the handlers that a layout file names for menu items and controls.
class CCBSelectorResolver {
public:
    virtual ~CCBSelectorResolver() = default;
    // The menu-item handler of that name, or null.
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                           const char* selectorName) = 0;
    // The control-event handler of that name, or null.
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                               const char* selectorName) = 0;
};
