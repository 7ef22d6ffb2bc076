#pragma once
#include "engine/extension/CCInvocation.h"
#include "engine/nodes/CCMenuItem.h"

class CCObject;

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
