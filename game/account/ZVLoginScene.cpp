#include "game/account/ZVLoginScene.h"

#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/account/ZVLoginLayer.h"
#include "game/data/reportDamagedData.h"
#include "game/ui/CallboardLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/DamagedFileNotice.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readCCBIFitted.h"

ZVLoginScene* ZVLoginScene::create() {
    return UIFactory::createInitialised<ZVLoginScene>();
}

bool ZVLoginScene::init() {
    if (!CCScene::init()) return false;
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("ZVLoginLayer", ZVLoginLayerLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    // Released here rather than autoreleased: the reader holds its owner, this scene, which a
    // failed initialisation deletes at once.
    auto* reader = new CCBReader(library);
    // Without this screen the game ends: a damaged layout is told below, saying so.
    DamagedFileNotice::LeftToCaller toldBelow(ZVLoginLayer::kLayout);
    CCNode* layer = readCCBIFitted(reader, ZVLoginLayer::kLayout, this, 1, 1, 0);
    reader->release();
    if (!layer) {
        reportDamagedData(ZVLoginLayer::kLayout, kDamagedLoginScreen);
        return false;
    }
    addChild(layer);
    CallboardLayer::open(this, false);
    return true;
}
