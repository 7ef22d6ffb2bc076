#pragma once
#include "engine/CCNode.h"

class CCNodeLoader;
class CCObject;

// The hero step popup of the class open under the UI root, else one read from the layout with
// the class's loader and those of "CoverButton" and "SoulTip", the owner receiving its
// bindings, added under the UI root under the tag hashName(className). Null (logged) without a
// UI root or a readable layout.
CCNode* openHeroStepPopup(const char* layout, const char* className, CCNodeLoader* loader,
                          CCObject* owner);
// The same for the popup class; a root of another class is removed again, and null answered.
template <class Popup, class Loader>
Popup* openHeroStepPopupAs(const char* layout, const char* className, CCObject* owner) {
    CCNode* node = openHeroStepPopup(layout, className, Loader::loader(), owner);
    auto* popup = dynamic_cast<Popup*>(node);
    if (node && !popup) node->removeFromParentAndCleanup(true);
    return popup;
}
