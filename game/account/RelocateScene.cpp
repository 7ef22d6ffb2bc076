/*
 * Builds the account login scene: init registers loaders for the two custom node classes, reads
 * the layout through them and adds the resulting layer as a child.
 */
#include "game/account/RelocateScene.h"

#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/account/RelocateLayer.h"
#include "game/data/reportDamagedData.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readCCBIFitted.h"

RelocateScene* RelocateScene::create() {
    return UIFactory::createInitialised<RelocateScene>();
}

bool RelocateScene::init() {
    if (!CCScene::init()) return false;
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("RelocateLayer", RelocateLayerLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    // The autorelease pool frees the reader later, so it stays valid through the read and neither
    // return path below has to release it.
    auto* reader = new CCBReader(library);
    reader->autorelease();
    CCNode* layer = readCCBIFitted(reader, RelocateLayer::kLayout, nullptr, 1, 1, 0);
    if (!layer) {
        reportDamagedData(RelocateLayer::kLayout, kDamagedAccountLogin);
        return false;
    }
    addChild(layer);
    return true;
}
