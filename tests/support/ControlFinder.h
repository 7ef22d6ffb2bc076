#pragma once
#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCInvocation.h"

// The buttons of a read layout as a player finds them: by what they call, and where to tap.
namespace controlFinder {

// The control of the tree that calls the target's handler of that name (as a layout binds it)
// on a tap, or null.
inline CCControl* controlCalling(CCNode* tree, CCObject* target, const char* handler) {
    auto* resolver = dynamic_cast<CCBSelectorResolver*>(target);
    const SEL_CCControlHandler action =
        resolver ? resolver->onResolveCCBCCControlSelector(target, handler) : nullptr;
    if (!action) return nullptr;
    if (auto* control = dynamic_cast<CCControl*>(tree)) {
        CCArray* calls = control->dispatchListForControlEvent(CCControlEventTouchUpInside);
        for (CCObject* object : *calls) {
            auto* call = static_cast<CCInvocation*>(object);
            if (call->getTarget() == target && call->getAction() == action) return control;
        }
    }
    if (!tree->getChildren()) return nullptr;
    for (CCObject* child : *tree->getChildren())
        if (CCControl* found = controlCalling(static_cast<CCNode*>(child), target, handler))
            return found;
    return nullptr;
}

// The node's centre in world space.
inline CCPoint centreOf(CCNode* node) {
    const CCSize size = node->getContentSize();
    return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
}

}  // namespace controlFinder
