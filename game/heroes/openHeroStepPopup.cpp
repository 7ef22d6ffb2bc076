/*
 * Opens a step popup under the UI root, at most one per class name: an open one is found and
 * returned before any layout is read.
 */
#include "game/heroes/openHeroStepPopup.h"

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

// Where the step popups stand among the UI root's children.
constexpr int kStepZ = 2;

}  // namespace

CCNode* openHeroStepPopup(const char* layout, const char* className, CCNodeLoader* loader,
                          CCObject* owner) {
    CCLayer* root = getUIRoot();
    if (root == nullptr) {
        CCLog("openHeroStepPopup: no UI root for %s", className);
        return nullptr;
    }
    // The layout, loader and owner go unused here, so an open popup keeps the bindings it was read
    // with.
    if (CCNode* open = findPopup(className, root)) return open;
    CCNode* popup = readWithLoaders({{className, loader},
                                     {"CoverButton", CoverButtonLoader::loader()},
                                     {"SoulTip", SoulTipLoader::loader()}},
                                    layout, owner, 0);
    if (popup == nullptr) {
        CCLog("openHeroStepPopup: %s cannot be read from %s", className, layout);
        return nullptr;
    }
    // The popup joins the root only after a successful read, so a failure leaves the root
    // unchanged.
    root->addChild(popup, kStepZ, static_cast<int>(hashName(className)));
    return popup;
}
