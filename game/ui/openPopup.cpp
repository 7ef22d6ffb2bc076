/*
 * Opens popups and finds them again by a child tag, the hash of the class name. openPopup sets the
 * tag when it adds a layer and findPopup searches for it, which keeps a class to one popup per
 * parent on this path.
 */
#include "game/ui/openPopup.h"

#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "game/foundation/hashName.h"
#include "game/ui/PopLayer.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopupUnder.h"

CCLayer* getUIRoot() {
    VillageScene* village = VillageScene::running();
    return village ? village->uiRoot() : nullptr;
}

CCNode* findPopup(const char* className, CCNode* parent) {
    if (!parent) parent = getUIRoot();
    if (!parent) return nullptr;
    return parent->getChildByTag(static_cast<int>(hashName(className)));
}

bool noVisiblePopLayer() {
    CCLayer* root = getUIRoot();
    if (!root) return false;
    if (CCArray* children = root->getChildren())
        for (CCObject* child : *children) {
            auto* popup = dynamic_cast<PopLayer*>(child);
            // A popup that is hidden but still a child does not count, and neither does a child of
            // another class.
            if (popup && popup->isVisible()) return false;
        }
    return true;
}

CCLayer* openPopup(const char* path, const char* className, CCNodeLoader* loader, CCObject* owner,
                   CCNode* parent, int withCoverButton, int fullScreen, int noFit, int z,
                   int rotate) {
    // findPopup swaps a null parent for the UI root only in its own copy. Here parent stays null,
    // so an open popup is still found but a new one is not added.
    if (CCNode* found = findPopup(className, parent)) return dynamic_cast<CCLayer*>(found);

    CCNode* root =
        readPopupLayout(path, className, loader, owner, withCoverButton, fullScreen, noFit, rotate);
    if (!root || !parent) return nullptr;
    auto* layer = dynamic_cast<CCLayer*>(root);
    if (!layer) {
        CCLog("openPopup: the root of %s is no layer; %s is not opened", path, className);
        return nullptr;
    }
    parent->addChild(layer, z, static_cast<int>(hashName(className)));
    return layer;
}
