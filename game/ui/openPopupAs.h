#pragma once
#include "engine/core/CCCommon.h"
#include "game/ui/openPopup.h"

class CCNode;

// The common opening of a popup of another screen: the popup of the class open under the
// parent, else one read from its layout with the CoverButton loader, fitted full-screen to the
// visible size without the screen fit's scale, not turned, the parent its owner, added at
// z-order z. Null when the layout cannot be read or there is no parent to add it to (a null
// parent still finds the popup open under the UI root, as findPopup does).
template <class Popup, class Loader>
Popup* openPopupAs(const char* path, const char* className, CCNode* parent, int z) {
    return dynamic_cast<Popup*>(
        openPopup(path, className, Loader::loader(), parent, parent, 1, 1, 1, z, 0));
}

// As openPopupAs, logging a popup that cannot be opened.
template <class Popup, class Loader>
Popup* openPopupAsOrLog(const char* path, const char* className, CCNode* parent, int z) {
    Popup* popup = openPopupAs<Popup, Loader>(path, className, parent, z);
    if (!popup) CCLog("%s cannot be opened from %s", className, path);
    return popup;
}
