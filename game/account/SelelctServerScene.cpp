#include "game/account/SelelctServerScene.h"

#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/account/SelectServerLayer.h"
#include "game/data/reportDamagedData.h"
#include "game/ui/CallboardLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/DamagedFileNotice.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readCCBIFitted.h"

SelelctServerScene* SelelctServerScene::create() {
    return UIFactory::createInitialised<SelelctServerScene>();
}

bool SelelctServerScene::init() {
    if (!CCScene::init()) return false;
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("SelectServerLayer", SelectServerLayerLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    // Released here rather than autoreleased: the reader holds its owner, this scene, which a
    // failed initialisation deletes at once.
    auto* reader = new CCBReader(library);
    // Without this screen the game ends: a damaged layout is told below, saying so.
    DamagedFileNotice::LeftToCaller toldBelow(SelectServerLayer::kLayout);
    CCNode* layer = readCCBIFitted(reader, SelectServerLayer::kLayout, this, 1, 1, 0);
    reader->release();
    if (!layer) {
        reportDamagedData(SelectServerLayer::kLayout, kDamagedServerChoice);
        return false;
    }
    addChild(layer);
    CallboardLayer::open(this, false);
    return true;
}
