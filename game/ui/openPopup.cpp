#include "game/ui/openPopup.h"

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/foundation/hashName.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CoverButton.h"
#include "game/ui/VillageScene.h"
#include "game/ui/readCCBIFitted.h"

CCLayer* getUIRoot() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // During a scene change the village being entered, else the village being left.
    if (auto* cloud = dynamic_cast<CloudScene*>(scene)) {
        scene = dynamic_cast<VillageScene*>(cloud->getIncomingScene()) ? cloud->getIncomingScene()
                                                                       : cloud->getOutgoingScene();
    }
    auto* village = dynamic_cast<VillageScene*>(scene);
    return village ? village->uiRoot() : nullptr;
}

CCNode* findPopup(const char* className, CCNode* parent) {
    if (!parent) parent = getUIRoot();
    if (!parent) return nullptr;
    return parent->getChildByTag(static_cast<int>(hashName(className)));
}

CCLayer* openPopup(const char* path, const char* className, CCNodeLoader* loader, CCObject* owner,
                   CCNode* parent, int withCoverButton, int fullScreen, int noFit, int z,
                   int rotate) {
    if (CCNode* found = findPopup(className, parent)) return dynamic_cast<CCLayer*>(found);

    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader(className, loader);
    if (withCoverButton == 1)
        library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();

    CCNode* root = readCCBIFitted(reader, path, owner, fullScreen, noFit, rotate);
    if (!root || !parent) return nullptr;
    auto* layer = dynamic_cast<CCLayer*>(root);
    if (!layer) {
        CCLog("openPopup: the root of %s is no layer; %s is not opened", path, className);
        return nullptr;
    }
    parent->addChild(layer, z, static_cast<int>(hashName(className)));
    return layer;
}
