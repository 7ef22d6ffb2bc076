#include "game/account/LoginVietnamScene.h"

#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/account/LoginLayerForVietnam.h"
#include "game/data/reportDamagedData.h"
#include "game/ui/DamagedFileNotice.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readCCBIFitted.h"

LoginVietnamScene* LoginVietnamScene::create() {
    return UIFactory::createInitialised<LoginVietnamScene>();
}

bool LoginVietnamScene::init() {
    if (!CCScene::init()) return false;
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("LoginLayerForVietnam", LoginLayerForVietnamLoader::loader());
    // Released here rather than autoreleased: the reader holds its owner, this scene, which a
    // failed initialisation deletes at once.
    auto* reader = new CCBReader(library);
    // Without this screen the game ends: a damaged layout is told below, saying so.
    DamagedFileNotice::LeftToCaller toldBelow(LoginLayerForVietnam::kLayout);
    CCNode* layer = readCCBIFitted(reader, LoginLayerForVietnam::kLayout, this, 1, 1, 0);
    reader->release();
    if (!layer) {
        reportDamagedData(LoginLayerForVietnam::kLayout, kDamagedLoginScreen);
        return false;
    }
    addChild(layer);
    return true;
}
