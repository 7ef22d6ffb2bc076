/*
 * Reads popup layouts with a loader library built for each call. openPopupUnder adds the result to
 * a parent without looking for one already open, so repeated calls stack several popups of a class
 * under the same tag.
 */
#include "game/ui/openPopupUnder.h"

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/readCCBIFitted.h"

CCNode* readPopupLayout(const char* path, const char* className, CCNodeLoader* loader,
                        CCObject* owner, int withCoverButton, int fullScreen, int noFit,
                        int rotate) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // The loaders must be registered before the read, because the reader looks them up by class
    // name while it builds the nodes.
    library->registerCCNodeLoader(className, loader);
    if (withCoverButton == 1)
        library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    auto* reader = new CCBReader(library);
    // The pool frees the reader, so a failed read needs no clean-up here.
    reader->autorelease();
    return readCCBIFitted(reader, path, owner, fullScreen, noFit, rotate);
}

CCLayer* openPopupUnder(const char* path, const char* className, CCNodeLoader* loader,
                        CCObject* owner, CCNode* parent, int withCoverButton, int fullScreen,
                        int noFit, int z) {
    CCNode* root =
        readPopupLayout(path, className, loader, owner, withCoverButton, fullScreen, noFit, 0);
    if (root == nullptr) return nullptr;
    // Only a layer is a popup: any other root is left unparented for the pool to free.
    auto* layer = dynamic_cast<CCLayer*>(root);
    if (layer == nullptr) {
        CCLog("openPopupUnder: the root of %s is no layer; %s is not opened", path, className);
        return nullptr;
    }
    // Without a parent the layer comes back unowned, and the caller must add or retain it before
    // the pool drains.
    if (parent) parent->addChild(layer, z, static_cast<int>(hashName(className)));
    return layer;
}
